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

source "$(dirname "$0")/owndisplay.sh"
work=$(mktemp -d)
wm=0 pid=0
stop() {
  [ "${1:-0}" -gt 0 ] || return 0
  kill "$1" 2>/dev/null || true
  # A program that does not end within 3 s is ended by force.
  for _ in $(seq 30); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
cleanup() {
  stop "$pid"
  stop "$wm"
  stop "$xvfb"
  rm -rf "$work"
}
trap cleanup EXIT
owndisplay $((400 + $$ % 100)) "$screen" || exit 1
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/share

cp -r "$data" "$work/play"
rm -f "$work/play/vardelo.lock" "$work/play/vardelo.socket"
cp -f "$build/app/vardelo" "$work/play/vardelo"
mkdir -p "$work/play/players"
printf '"0"\r\n"0"\r\n"0"\r\n' >"$work/play/players/Bench"
tick=$(getconf CLK_TCK)

mapped() { xwininfo -name "$1" 2>/dev/null | grep -q IsViewable; }
source "$(dirname "$0")/cpuload.sh"
size() { xwininfo -name Vardelo | awk '/^  Width/ { w = $2 } /^  Height/ { h = $2 } END { print w "x" h }'; }

# Starts the game, measures the title, chooses the player by a double click on its name
# and measures level 1. Leaves the game running in $pid.
title=0 level=0
run() {
  (cd "$work/play" && exec ./vardelo >/dev/null 2>&1) &
  pid=$!
  for _ in $(seq 100); do mapped "Choose player" && break; sleep 0.1; done
  mapped "Choose player" || { echo "the player chooser did not open" >&2; exit 1; }
  sleep 1
  title=$(load "$pid")
  # A double click on the only name in the list, where it lies at the zoom.
  local z x y
  z=$(( $(xwininfo -name Vardelo | awk '/^  Width/ { print $2 }') / 728 ))
  eval "$(xwininfo -name "Choose player" | awk '/Absolute upper-left X/ { print "x=" $4 } /Absolute upper-left Y/ { print "y=" $4 }')"
  xdotool mousemove $((x + 30 * z)) $((y + 16 * z)) click --repeat 2 --delay 60 1
  for _ in $(seq 50); do mapped "Choose player" || break; sleep 0.1; done
  if mapped "Choose player"; then echo "the player could not be chosen" >&2; exit 1; fi
  xdotool search --name '^Vardelo$' windowactivate --sync >/dev/null 2>&1 || true
  sleep 1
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
