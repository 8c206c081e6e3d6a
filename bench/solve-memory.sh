#!/usr/bin/env bash
# The resident size of `vardelo-cli solve` against its memory limit, for
# several thread counts, on a level that fills the limit (the search ends
# "memory limit reached" or runs to its time): the peak resident size,
# as /usr/bin/time reports it, must stay within a few MB of the limit
# (the program itself takes about 4 MB before any search).
#
#   bench/solve-memory.sh LEVEL [--cli PATH] [--max-mb M] [--seconds S] [THREADS...]
#
# THREADS default to 1 4 16 64 256.
set -euo pipefail
[ $# -ge 1 ] || { sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
level=$1
shift
here=$(cd "$(dirname "$0")/.." && pwd)
cli=$here/build/tools/vardelo-cli/vardelo-cli mb=256 seconds=20
while [ $# -gt 0 ]; do
  case $1 in
    --cli) cli=$2; shift 2 ;;
    --max-mb) mb=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    *) break ;;
  esac
done
threads=("$@")
[ ${#threads[@]} -gt 0 ] || threads=(1 4 16 64 256)
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed (apt install time)" >&2; exit 2; }

printf '%-8s %-10s %12s %10s\n' threads result 'peak MB' 'limit MB'
for t in "${threads[@]}"; do
  out=$(mktemp)
  /usr/bin/time -f '%M' -o "$out" "$cli" solve "$level" --max-mb "$mb" --threads "$t" \
    --seconds "$seconds" >"$out.text" 2>/dev/null || true
  result=$(sed -n 's/^result: //p' "$out.text")
  kb=$(tail -1 "$out")
  printf '%-8s %-10s %12.1f %10s\n' "$t" "$result" "$(echo "$kb / 1024" | bc -l)" "$mb"
  rm -f "$out" "$out.text"
done
