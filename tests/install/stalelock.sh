#!/usr/bin/env bash
# Two copies of the game against a lock left behind, of every kind: an empty
# lock file, one from another host, one whose process id belongs to another
# running process, and the lock and socket of a copy killed outright. The
# first copy must take the lock over, the second must find the first on the
# socket and end at once; SIGTERM and SIGINT end a copy with its lock and
# socket removed.
#   stalelock.sh BUILD_DIR
set -euo pipefail
build=$1

fail() { echo "FAIL: $*" >&2; exit 1; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/vardelo-stalelock-XXXXXX")
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
mkdir -p "$tmp/home" "$tmp/run"
chmod 700 "$tmp/run"
export HOME=$tmp/home XDG_RUNTIME_DIR=$tmp/run LC_ALL=C LANG=C
unset XDG_DATA_HOME
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
user=$HOME/.local/share/vardelo
lock=$user/vardelo.lock

# Waits until the lock names process $1 (up to 30 s on a loaded machine).
waitlock() {
  for _ in $(seq 1 600); do
    [ "$(head -n 1 "$lock" 2>/dev/null)" = "$1" ] && return 0
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

# Waits until process $1 has ended; its status in $ended.
waitend() {
  for _ in $(seq 1 600); do
    if ! kill -0 "$1" 2>/dev/null; then
      ended=0
      wait "$1" || ended=$?
      return 0
    fi
    sleep 0.05
  done
  return 1
}

sockets() { find "$XDG_RUNTIME_DIR" -name 'vardelo-*.socket' | wc -l; }

# Waits until process $1 listens on its socket: it locks first and listens
# just after (up to 30 s on a loaded machine).
waitsocket() {
  for _ in $(seq 1 600); do
    [ "$(sockets)" -eq 1 ] && return 0
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

# The first start makes the folder; SIGTERM ends it with everything removed.
"$prefix/bin/vardelo" 2>"$tmp/first.err" &
first=$!
pids+=("$first")
waitlock "$first" || fail "the first start did not take the lock: $(cat "$tmp/first.err")"
waitsocket "$first" || fail "the first start does not listen on a socket in $XDG_RUNTIME_DIR"
kill -TERM "$first"
waitend "$first" || fail "SIGTERM did not end the game"
[ "$ended" -eq 0 ] || fail "SIGTERM ended the game with status $ended"
[ ! -e "$lock" ] || fail "SIGTERM left the lock behind"
[ "$(sockets)" -eq 0 ] || fail "SIGTERM left the socket behind"
[ -s "$user/start.dat" ] || fail "SIGTERM did not keep the settings"

sleep 600 &
other=$!
pids+=("$other")
for kind in empty otherhost reusedpid killed; do
  case $kind in
    empty) : >"$lock" ;;
    otherhost) printf '%s\nvardelo\nsomewhere-else.example\n' 4242 >"$lock" ;;
    reusedpid) printf '%s\nvardelo\n%s\n' "$other" "$(hostname)" >"$lock" ;;
    killed)
      "$prefix/bin/vardelo" 2>/dev/null &
      victim=$!
      pids+=("$victim")
      waitlock "$victim" || fail "the copy to be killed did not start"
      waitsocket "$victim" || fail "the copy to be killed does not listen"
      kill -KILL "$victim"
      waitend "$victim" || true
      [ -e "$lock" ] && [ "$(sockets)" -eq 1 ] || fail "a killed copy left no lock and socket to test with"
      ;;
  esac
  "$prefix/bin/vardelo" 2>"$tmp/$kind.first" &
  first=$!
  pids+=("$first")
  waitlock "$first" || fail "$kind lock: the first copy did not take it over: $(cat "$tmp/$kind.first")"
  waitsocket "$first" || fail "$kind lock: the first copy does not listen: $(cat "$tmp/$kind.first")"
  status=0
  timeout 30 "$prefix/bin/vardelo" 2>"$tmp/$kind.second" || status=$?
  [ "$status" -eq 0 ] || fail "$kind lock: the second copy ended with $status: $(cat "$tmp/$kind.second")"
  [ ! -s "$tmp/$kind.second" ] || fail "$kind lock: the second copy said: $(cat "$tmp/$kind.second")"
  kill -0 "$first" 2>/dev/null || fail "$kind lock: the first copy ended when the second started"
  [ "$(head -n 1 "$lock")" = "$first" ] || fail "$kind lock: the lock is no longer the first copy's"
  signal=TERM
  [ "$kind" = otherhost ] && signal=INT
  kill -"$signal" "$first"
  waitend "$first" || fail "$kind lock: SIG$signal did not end the game"
  [ ! -e "$lock" ] || fail "$kind lock: SIG$signal left the lock behind"
  [ "$(sockets)" -eq 0 ] || fail "$kind lock: SIG$signal left the socket behind"
done
echo "stale locks: ok"
