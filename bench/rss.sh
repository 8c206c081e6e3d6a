#!/usr/bin/env bash
# Resident size of the game after its start against a bare Qt window showing
# a 600 x 500 image, both measured the same way: started on the platform
# given (offscreen by default), VmRSS read from /proc after SECONDS.
#   bench/rss.sh BUILD DATA [SECONDS]
# DATA is an assembled data folder with a level 1 (the game loads it after
# its start-up timer).
set -euo pipefail
build=$1
data=$2
wait=${3:-3}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
measure() {
  "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep "$wait"
  local kb
  kb=$(awk '/VmRSS/ {print $2}' /proc/$pid/status)
  kill $pid
  wait $pid 2>/dev/null || true
  echo "$kb"
}
cp -f "$build/app/vardelo" "$data/vardelo"
game=$(measure "$data/vardelo")
bare=$(measure "$build/bench/bare-window")
echo "vardelo      ${game} kB"
echo "bare window  ${bare} kB"
awk -v g="$game" -v b="$bare" 'BEGIN { printf "ratio        %.2f\n", g / b }'
