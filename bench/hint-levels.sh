#!/usr/bin/env bash
# A hint on every shipped level from the start and from each quarter of its
# stored solution (after a quarter, half and three quarters of its keys),
# each as the game asks for one on a machine of two cores: one thread,
# 10 seconds. Prints one line per hint that found no way on, and the totals.
# With --shorter, each first answer is followed by the game's search for a
# shorter way from the same position (one thread, 10 s, 64 MiB, where it is
# worth it), and the totals count what it found.
#
#   bench/hint-levels.sh [--cli PATH] [--jobs J] [--seconds S] [--threads N] [--shorter] [FIRST LAST]
#
# --jobs hints run at once (default 4; pin them to cores of their own with
# taskset for a fair time); levels FIRST to LAST (default 1 to 120) from
# assets/levels, their solutions from tests/levels/solutions.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cli=$here/build/tools/vardelo-cli/vardelo-cli jobs=4 seconds=10 threads=1 shorter=
while [ $# -gt 0 ]; do
  case $1 in
    --cli) cli=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --threads) threads=$2; shift 2 ;;
    --shorter) shorter=--shorter; shift ;;
    -*) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
    *) break ;;
  esac
done
first=${1:-1} last=${2:-120}
[ -x "$cli" ] || { echo "$cli: no such program (build vardelo-cli first)" >&2; exit 2; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# One hint: level, quarter, result, seconds, its pushes, and with --shorter
# what the search for a shorter way found (pushes or "-", and its seconds),
# in the scratch folder.
hintone() {
  local cli=$1 out=$2 here=$3 seconds=$4 threads=$5 shorter=$6 n=$7 q=$8 keys prefix text result secs
  local pushes better
  keys=$(head -n 1 "$here/tests/levels/solutions/$n.keys")
  prefix=${keys:0:$((${#keys} * q / 4))}
  text=$("$cli" hint "$here/assets/levels/$n.level" "$prefix" --threads "$threads" \
    --seconds "$seconds" $shorter 2>/dev/null || true)
  result=$(printf '%s\n' "$text" | sed -n 's/^result: //p')
  secs=$(printf '%s\n' "$text" | sed -n 's/^seconds: //p')
  pushes=$(printf '%s\n' "$text" | sed -n 's/^pushes: //p')
  better=$(printf '%s\n' "$text" | sed -n 's/^shorter: //p' | awk -F', ' '
    /^not looked for/ { print "skip 0"; next }
    /^none found/ { sub(/ s$/, "", $2); print "- " $2; next }
    /^none/ { sub(/ s$/, "", $3); print "= " $3; next }
    { sub(/ pushes$/, "", $1); sub(/ s$/, "", $3); print $1 ($2 ~ /^proven/ ? "p" : "") " " $3 }')
  printf '%s %s %s %s %s %s\n' "$n" "$q" "${result:-error}" "${secs:-0}" "${pushes:-0}" \
    "${better:-skip 0}" >"$out/$n.$q"
}
export -f hintone

for n in $(seq "$first" "$last"); do
  for q in 0 1 2 3; do printf '%s %s\n' "$n" "$q"; done
done | xargs -P "$jobs" -L 1 bash -c 'hintone "$@"' _ "$cli" "$out" "$here" "$seconds" "$threads" "$shorter"

cat "$out"/* | sort -n -k1 -k2 | awk -v s="$seconds" -v t="$threads" -v shorter="$shorter" '
  { n++; secs += $4; if ($4 > most) most = $4
    if ($3 != "solved") { missed++; printf "level %s after %s/4 of its solution: %s in %s s\n", $1, $2, $3, $4 }
    else if ($6 != "skip") {
      looked++; lsecs += $7; if ($7 > lmost) lmost = $7
      already += ($6 == "=")
      if ($6 != "-" && $6 != "=") {
        found++; proven += ($6 ~ /p$/); b = $6; sub(/p$/, "", b); saved += $5 - b
        printf "level %s after %s/4 of its solution: %s -> %s pushes%s in %s s\n", $1, $2, $5, b, \
          ($6 ~ /p$/ ? ", proven the fewest" : ""), $7
      }
    } }
  END {
    printf "%d hints at %s s on %s thread(s): %d found a way on, %d did not\n", n, s, t, n - missed, missed
    printf "total %.1f s, the longest %.2f s\n", secs, most
    if (shorter != "")
      printf "a shorter way looked for after %d of them: found for %d (%d proven the fewest), %d pushes saved; the first proven the fewest for %d; %.1f s in all, the longest %.2f s\n", \
        looked, found, proven, saved, already, lsecs, lmost
  }'
