# Sourced by the benchmarks that drive the game's window: a private Xvfb with
# openbox, a copy of an assembled data folder with the build's game and a
# player "Bench", and the steps every run takes (start the game, choose the
# player). Everything started is ended, and the copy removed, on exit.
# Needs Xvfb, openbox, xdotool and xwininfo (x11-utils).
source "$(dirname "${BASH_SOURCE[0]}")/owndisplay.sh"
source "$(dirname "${BASH_SOURCE[0]}")/cpuload.sh"
work=$(mktemp -d)
wm=0 pid=0
tick=$(getconf CLK_TCK)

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

# gamesession FIRST SIZE BUILD DATA: the display (the first free number from
# FIRST on, of SIZE), its window manager, and the game's folder in $work/play.
gamesession() {
  owndisplay "$1" "$2" || exit 1
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
  export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
  export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/share
  cp -r "$4" "$work/play"
  rm -f "$work/play/vardelo.lock" "$work/play/vardelo.socket"
  cp -f "$3/app/vardelo" "$work/play/vardelo"
  mkdir -p "$work/play/players"
  printf '"0"\r\n"0"\r\n"0"\r\n' >"$work/play/players/Bench"
}

mapped() { xwininfo -name "$1" 2>/dev/null | grep -q IsViewable; }

# Starts the game in $pid and waits for its player chooser.
startgame() {
  (cd "$work/play" && exec ./vardelo >/dev/null 2>&1) &
  pid=$!
  for _ in $(seq 100); do mapped "Choose player" && break; sleep 0.1; done
  mapped "Choose player" || { echo "the player chooser did not open" >&2; exit 1; }
  sleep 1
}

# A double click on the only name in the chooser's list, where it lies at
# the zoom; then the game window has the focus.
chooseplayer() {
  local z x y
  z=$(( $(xwininfo -name Vardelo | awk '/^  Width/ { print $2 }') / 728 ))
  eval "$(xwininfo -name "Choose player" | awk '/Absolute upper-left X/ { print "x=" $4 } /Absolute upper-left Y/ { print "y=" $4 }')"
  xdotool mousemove $((x + 30 * z)) $((y + 16 * z)) click --repeat 2 --delay 60 1
  for _ in $(seq 50); do mapped "Choose player" || break; sleep 0.1; done
  if mapped "Choose player"; then echo "the player could not be chosen" >&2; exit 1; fi
  xdotool search --name '^Vardelo$' windowactivate --sync >/dev/null 2>&1 || true
  sleep 1
}
