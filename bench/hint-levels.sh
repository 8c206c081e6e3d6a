#!/usr/bin/env bash
# A hint on every shipped level from the start and from each quarter of its
# stored solution (after a quarter, half and three quarters of its keys),
# each as the game asks for one on a machine of two cores: one thread,
# 10 seconds. Prints one line per hint that found no way on, and the totals.
#
#   bench/hint-levels.sh [--cli PATH] [--jobs J] [--seconds S] [--threads N] [FIRST LAST]
#
# --jobs hints run at once (default 4; pin them to cores of their own with
# taskset for a fair time); levels FIRST to LAST (default 1 to 120) from
# assets/levels, their solutions from tests/levels/solutions.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cli=$here/build/tools/vardelo-cli/vardelo-cli jobs=4 seconds=10 threads=1
while [ $# -gt 0 ]; do
  case $1 in
    --cli) cli=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --threads) threads=$2; shift 2 ;;
    -*) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
    *) break ;;
  esac
done
first=${1:-1} last=${2:-120}
[ -x "$cli" ] || { echo "$cli: no such program (build vardelo-cli first)" >&2; exit 2; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# One hint: level, quarter, result and seconds in the scratch folder.
hintone() {
  local cli=$1 out=$2 here=$3 seconds=$4 threads=$5 n=$6 q=$7 keys prefix text result secs
  keys=$(head -n 1 "$here/tests/levels/solutions/$n.keys")
  prefix=${keys:0:$((${#keys} * q / 4))}
  text=$("$cli" hint "$here/assets/levels/$n.level" "$prefix" --threads "$threads" \
    --seconds "$seconds" 2>/dev/null || true)
  result=$(printf '%s\n' "$text" | sed -n 's/^result: //p')
  secs=$(printf '%s\n' "$text" | sed -n 's/^seconds: //p')
  printf '%s %s %s %s\n' "$n" "$q" "${result:-error}" "${secs:-0}" >"$out/$n.$q"
}
export -f hintone

for n in $(seq "$first" "$last"); do
  for q in 0 1 2 3; do printf '%s %s\n' "$n" "$q"; done
done | xargs -P "$jobs" -L 1 bash -c 'hintone "$@"' _ "$cli" "$out" "$here" "$seconds" "$threads"

cat "$out"/* | sort -n -k1 -k2 | awk -v s="$seconds" -v t="$threads" '
  { n++; secs += $4; if ($4 > most) most = $4
    if ($3 != "solved") { missed++; printf "level %s after %s/4 of its solution: %s in %s s\n", $1, $2, $3, $4 } }
  END {
    printf "%d hints at %s s on %s thread(s): %d found a way on, %d did not\n", n, s, t, n - missed, missed
    printf "total %.1f s, the longest %.2f s\n", secs, most
  }'
