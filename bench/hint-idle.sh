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
source "$(dirname "$0")/owndisplay.sh"
work=$(mktemp -d)
wm=0 pid=0
stop() {
  [ "${1:-0}" -gt 0 ] || return 0
  kill "$1" 2>/dev/null || true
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
owndisplay $((500 + $$ % 100)) 1600x1200 || exit 1
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/share

cp -r "$data" "$work/play"
rm -f "$work/play/vardelo.lock" "$work/play/vardelo.socket"
cp -f "$build/app/vardelo" "$work/play/vardelo"
# The level in each language's place of level 1.
for shipped in "$work/play/levels/"1{,e,f}.level; do
  [ -e "$shipped" ] && cp -f "$here/assets/levels/$number.level" "$shipped"
done
mkdir -p "$work/play/players"
printf '"0"\r\n"0"\r\n"0"\r\n' >"$work/play/players/Bench"
tick=$(getconf CLK_TCK)
mapped() { xwininfo -name "$1" 2>/dev/null | grep -q IsViewable; }
source "$(dirname "$0")/cpuload.sh"

(cd "$work/play" && exec ./vardelo >/dev/null 2>&1) &
pid=$!
for _ in $(seq 100); do mapped "Choose player" && break; sleep 0.1; done
mapped "Choose player" || { echo "the player chooser did not open" >&2; exit 1; }
sleep 1
z=$(( $(xwininfo -name Vardelo | awk '/^  Width/ { print $2 }') / 728 ))
eval "$(xwininfo -name "Choose player" | awk '/Absolute upper-left X/ { print "x=" $4 } /Absolute upper-left Y/ { print "y=" $4 }')"
xdotool mousemove $((x + 30 * z)) $((y + 16 * z)) click --repeat 2 --delay 60 1
for _ in $(seq 50); do mapped "Choose player" || break; sleep 0.1; done
if mapped "Choose player"; then echo "the player could not be chosen" >&2; exit 1; fi
xdotool search --name '^Vardelo$' windowactivate --sync >/dev/null 2>&1 || true
sleep 1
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
