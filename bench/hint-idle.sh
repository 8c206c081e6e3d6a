#!/usr/bin/env bash
# The game's CPU after a hint: level LEVEL (default 111, where the first
# answer from the start is far from the fewest pushes) shown as level 1, the
# H key pressed once, then the share of one core used over the hint's own
# budget of BUDGET seconds (the hint and the search for a shorter way after
# it) and over the IDLE seconds after that, when nothing may run any more.
#   bench/hint-idle.sh BUILD DATA [LEVEL] [BUDGET] [IDLE]
# DATA is an assembled data folder (make data); it is copied, never changed.
# SHOT=FILE takes a screenshot half a second after the key.
# Needs Xvfb, openbox, xdotool and xwininfo (x11-utils).
set -euo pipefail
build=$(realpath "$1")
data=$(realpath "$2")
number=${3:-111}
budget=${4:-12}
after=${5:-10}

here=$(cd "$(dirname "$0")/.." && pwd)
source "$(dirname "$0")/gamesession.sh"
gamesession $((500 + $$ % 100)) 1600x1200 "$build" "$data"
# The level in each language's place of level 1.
for shipped in "$work/play/levels/"1{,e,f}.level; do
  [ -e "$shipped" ] && cp -f "$here/assets/levels/$number.level" "$shipped"
done
startgame
chooseplayer
idle=3
before=$(load "$pid")
xdotool key h
[ -n "${SHOT:-}" ] && { sleep 0.5; import -window root "$SHOT"; }
idle=$budget
during=$(load "$pid")
idle=$after
later=$(load "$pid")
threads=$(ls "/proc/$pid/task" | wc -l)
printf 'level %s as level 1: %s %% of a core before the hint (3 s), %s %% over the hint'"'"'s %s s, %s %% over the %s s after; %s threads left\n' \
  "$number" "$before" "$during" "$budget" "$later" "$after" "$threads"
