#!/usr/bin/env bash
# Checks that two builds of the solver search alike: every level is searched
# by both with the same node limit in thirteen plans (the first answer and
# the fewest pushes, each with and without the player's exact cell, any
# solution, the feature, weighted, greedy, packing and backward searches
# alone, the backward in both its orders, with and without feature-space
# turns), and the
# outcome, nodes, positions, pushes, moves and keys must agree. Prints the differences and exits 1 when there
# are any.
#
#   bench/same-search.sh OLD-TRACE NEW-TRACE [--max-nodes N] [--jobs J] LEVEL...
#
# OLD-TRACE and NEW-TRACE are search-trace programs (build/bench/search-trace).
set -euo pipefail

[ $# -ge 3 ] || { sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
old=$1 new=$2
shift 2
nodes=200000 jobs=2
while [ $# -gt 0 ]; do
  case $1 in
    --max-nodes) nodes=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    *) break ;;
  esac
done
[ $# -ge 1 ] || { echo "no levels given" >&2; exit 2; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# The plans, by number: the search-trace options of each.
plan() {
  case $1 in
    0) ;;
    1) echo --normalize ;;
    2) echo --any ;;
    3) echo --plan feature ;;
    4) echo --plan weighted ;;
    5) echo --plan greedy ;;
    6) echo --plan packing ;;
    7) echo --plan reverse ;;
    8) echo --plan reverse-rows ;;
    9) echo --plan reverse-bound ;;
    10) echo --plan reverse-bound-rows ;;
    11) echo --fewest-pushes ;;
    12) echo --fewest-pushes --normalize ;;
  esac
}
# One level in one plan, by both programs; `seconds:` is left out.
traceone() {
  local old=$1 new=$2 nodes=$3 out=$4 level=$5 k=$6 name
  name=$(basename "$level" .level).$k
  # shellcheck disable=SC2046
  "$old" "$level" $(plan "$k") --max-nodes "$nodes" 2>&1 | grep -v '^seconds:' >"$out/$name.old" || true
  # shellcheck disable=SC2046
  "$new" "$level" $(plan "$k") --max-nodes "$nodes" 2>&1 | grep -v '^seconds:' >"$out/$name.new" || true
}
export -f plan traceone

for level in "$@"; do
  for k in 0 1 2 3 4 5 6 7 8 9 10 11 12; do
    printf '%s %s\n' "$level" "$k"
  done
done | xargs -P "$jobs" -L 1 bash -c 'traceone "$@"' _ "$old" "$new" "$nodes" "$out"

bad=0 runs=0
for f in "$out"/*.old; do
  runs=$((runs + 1))
  n=${f%.old}.new
  if ! cmp -s "$f" "$n"; then
    bad=$((bad + 1))
    echo "== $(basename "${f%.old}") differs:"
    diff "$f" "$n" | head -20 || true
  fi
done
echo "$runs searches compared, $bad differ"
[ $bad -eq 0 ]
