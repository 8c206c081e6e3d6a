#!/usr/bin/env bash
# The game's start-up and idle figures against the floor program (a bare
# Qt 6 window of the same size that opens SDL2_mixer, bench/floor_window.cpp),
# side by side in one run under a private Xvfb:
#   - first window: from the start of the process until its window is
#     mapped, the median of RUNS starts;
#   - memory: VmRSS two seconds after the window is up;
#   - idle: the share of one core used over IDLE seconds on the title (the
#     player chooser open, as at every start) and while a level is shown.
#   bench/startup.sh BUILD DATA [RUNS] [IDLE]
# DATA is an assembled data folder (make data); it is copied, never changed.
# Needs Xvfb, xdotool and xwininfo (x11-utils).
set -euo pipefail
build=$(realpath "$1")
data=$(realpath "$2")
runs=${3:-9}
idle=${4:-10}

work=$(mktemp -d)
source "$(dirname "$0")/owndisplay.sh"
cleanup() {
  if [ "$xvfb" -gt 0 ]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
# A display of its own, from display 200 on.
owndisplay $((200 + $$ % 100)) 1920x1080 || exit 1
display=$DISPLAY
export DISPLAY=$display
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/share

cp -r "$data" "$work/play"
# What a game running on DATA holds is not copied with it.
rm -f "$work/play/vardelo.lock" "$work/play/vardelo.socket"
cp -f "$build/app/vardelo" "$work/play/vardelo"
game=("$work/play/vardelo")
floor=("$build/bench/floor-window")
tick=$(getconf CLK_TCK)

now() { date +%s%N; }
mapped() { xwininfo -name "$1" 2>/dev/null | grep -q IsViewable; }
stop() {
  [ "${1:-0}" -gt 0 ] || return 0
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# Starts the command and waits until the window named $1 is mapped: the
# milliseconds it took in $ms, the program, still running, in $pid.
pid=0
ms=0
firstwindow() {
  local name=$1
  shift
  local start tries=0
  while :; do
    start=$(now)
    "$@" >/dev/null 2>"$work/stderr" &
    pid=$!
    until mapped "$name"; do
      kill -0 "$pid" 2>/dev/null || break
      # A pause between the looks, or they crowd out the program's own
      # connection to the display.
      sleep 0.005
    done
    if kill -0 "$pid" 2>/dev/null; then break; fi
    wait "$pid" 2>/dev/null || true
    # A busy display server may turn a connection away: that start is
    # tried again and not counted.
    if grep -q "could not connect to display" "$work/stderr" && [ $((tries += 1)) -le 3 ]; then
      sleep 0.5
      continue
    fi
    echo "$1 ended before its window showed:" >&2
    cat "$work/stderr" >&2
    exit 1
  done
  ms=$((($(now) - start) / 1000000))
}

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

source "$(dirname "$0")/cpuload.sh"
rss() { awk '/VmRSS/ { print $2 }' "/proc/$1/status"; }

# Name, then the command: the median first window in $ms, the memory in
# $kb, the last start still running in $pid.
kb=0
measure() {
  local name=$1
  shift
  local times=()
  firstwindow "$name" "$@"  # a first start, which writes the game's files
  stop "$pid"
  for _ in $(seq "$runs"); do
    firstwindow "$name" "$@"
    times+=("$ms")
    if [ ${#times[@]} -lt "$runs" ]; then stop "$pid"; fi
  done
  sleep 2
  ms=$(printf '%s\n' "${times[@]}" | median)
  kb=$(rss "$pid")
}

measure Floor "${floor[@]}"
floorms=$ms floorkb=$kb floorpid=$pid
floorload=$(load "$floorpid")
stop "$floorpid"

# The game: a player to choose, so that a level can be measured too.
mkdir -p "$work/play/players"
printf '"0"\r\n"0"\r\n"0"\r\n' >"$work/play/players/Bench"
measure Vardelo "${game[@]}"
gamems=$ms gamekb=$kb gamepid=$pid
until mapped "Choose player"; do sleep 0.05; done
titleload=$(load "$gamepid")

# Choose the player by a double click on the first name, and play.
eval "$(xwininfo -name "Choose player" | awk '/Absolute upper-left X/ { print "x=" $4 } /Absolute upper-left Y/ { print "y=" $4 }')"
xdotool mousemove $((x + 40)) $((y + 18)) click --repeat 2 --delay 60 1
for _ in $(seq 50); do mapped "Choose player" || break; sleep 0.1; done
if mapped "Choose player"; then echo "the player could not be chosen" >&2; exit 1; fi
xdotool search --name '^Vardelo$' windowfocus 2>/dev/null || true
sleep 1
levelload=$(load "$gamepid")
stop "$gamepid"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
printf '%-22s %10s %10s %8s\n' "" vardelo floor ratio
printf '%-22s %8s ms %7s ms %8s\n' "first window" "$gamems" "$floorms" "$(ratio "$gamems" "$floorms")"
printf '%-22s %8s kB %7s kB %8s\n' "memory (VmRSS)" "$gamekb" "$floorkb" "$(ratio "$gamekb" "$floorkb")"
printf '%-22s %9s %% %8s %%\n' "idle on the title" "$titleload" "$floorload"
printf '%-22s %9s %% %8s %%\n' "idle in a level" "$levelload" "$floorload"
