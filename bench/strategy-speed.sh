#!/usr/bin/env bash
# Positions expanded per second and bytes per stored position, for each
# search strategy alone on one thread, over the levels of a folder: one
# bench/solve-folder.sh run per strategy (--plan), its totals line kept.
#
#   bench/strategy-speed.sh FOLDER [--cli PATH] [--jobs J] [--seconds S] [PLAN...]
#
# PLANs default to every strategy of `vardelo-cli solve --plan`.
set -euo pipefail
[ $# -ge 1 ] || { sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
folder=$1
shift
here=$(cd "$(dirname "$0")/.." && pwd)
opts=()
while [ $# -gt 0 ]; do
  case $1 in
    --cli | --jobs | --seconds) opts+=("$1" "$2"); shift 2 ;;
    *) break ;;
  esac
done
plans=("$@")
[ ${#plans[@]} -gt 0 ] ||
  plans=(optimal weighted greedy packing feature reverse reverse-rows reverse-bound reverse-bound-rows)

printf '%-20s %8s %12s %10s\n' strategy solved 'nodes/s' 'B/position'
for plan in "${plans[@]}"; do
  text=$("$here/bench/solve-folder.sh" "$folder" "${opts[@]}" --plan "$plan")
  solved=$(printf '%s\n' "$text" | sed -n 's/.*: solved \([0-9]*\),.*/\1/p')
  rate=$(printf '%s\n' "$text" | sed -n 's/.* \([0-9]*\) nodes per second.*/\1/p')
  bpp=$(printf '%s\n' "$text" | sed -n 's/.*, \([0-9.]*\) bytes per stored position.*/\1/p')
  printf '%-20s %8s %12s %10s\n' "$plan" "$solved" "$rate" "${bpp:--}"
done
