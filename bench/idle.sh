#!/usr/bin/env bash
# The game's idle CPU at every zoom and in full screen, under a private Xvfb
# with a window manager: the share of one core used over IDLE seconds on the
# title (the player chooser open, as at every start) and while level 1 is
# shown, at zoom 1 to 4 in a window and then in full screen.
#   bench/idle.sh BUILD DATA [IDLE] [SCREEN]
# DATA is an assembled data folder (make data); it is copied, never changed.
# SCREEN (default 3200x2400) must hold the window at zoom 4.
# Needs Xvfb, openbox, xdotool and xwininfo (x11-utils).
set -euo pipefail
build=$(realpath "$1")
data=$(realpath "$2")
idle=${3:-10}
screen=${4:-3200x2400}

source "$(dirname "$0")/gamesession.sh"
gamesession $((400 + $$ % 100)) "$screen" "$build" "$data"
size() { xwininfo -name Vardelo | awk '/^  Width/ { w = $2 } /^  Height/ { h = $2 } END { print w "x" h }'; }

# Starts the game, measures the title, chooses the player and measures
# level 1. Leaves the game running in $pid.
title=0 level=0
run() {
  startgame
  title=$(load "$pid")
  chooseplayer
}

# A first start at the zoom the screen suggests, set back to 1 for the next.
idle=1 run
xdotool key --clearmodifiers ctrl+0
sleep 0.5
stop "$pid"
printf '%-14s %-10s %10s %10s\n' "" window "title %" "level %"
for _ in 1 2 3 4; do
  run
  level=$(load "$pid")
  shown=$(size)
  printf '%-14s %-10s %10s %10s\n' "zoom $((${shown%x*} / 728))" "$shown" "$title" "$level"
  # One step larger, kept for the next start.
  xdotool key --clearmodifiers ctrl+plus
  sleep 0.5
  stop "$pid"
done
# Full screen, at the zoom the screen holds; the title with the window
# full screen, as Player shows it over the field.
run
xdotool key F11
sleep 1.5
level=$(load "$pid")
printf '%-14s %-10s %10s %10s\n' "full screen" "$(size)" "-" "$level"
