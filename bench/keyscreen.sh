#!/usr/bin/env bash
# Key to screen, the game against the floor (a bare window painting a new
# picture at every key), at every zoom, on a private Xvfb:
#   bench/keyscreen.sh BUILD [PRESSES]
# Needs Xvfb and xwininfo (x11-utils).
set -euo pipefail
build=$(realpath "$1")
presses=${2:-400}
xvfb=0
cleanup() {
  if [ "$xvfb" -gt 0 ]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
}
trap cleanup EXIT
first=$((300 + $$ % 100))
for n in $(seq "$first" $((first + 60))); do
  [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 3200x2400x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do
    kill -0 "$xvfb" 2>/dev/null || break
    DISPLAY=":$n" xwininfo -root >/dev/null 2>&1 && break 2
    sleep 0.1
  done
  kill "$xvfb" 2>/dev/null || true
  xvfb=0
done
[ "$xvfb" -gt 0 ] || { echo "no display could be started" >&2; exit 1; }
export DISPLAY=:$n XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
median() { sed -n 's/.*median \([0-9]*\) us.*/\1/p'; }
printf '%-6s %12s %12s %6s\n' zoom vardelo floor ratio
for zoom in 1 2 3 4; do
  game=$("$build/bench/keyprobe" game "$zoom" "$presses" 2>/dev/null | median)
  floor=$("$build/bench/keyprobe" floor "$zoom" "$presses" 2>/dev/null | median)
  printf '%-6s %9s us %9s us %6s\n' "$zoom" "$game" "$floor" "$(awk -v a="$game" -v b="$floor" 'BEGIN { printf "%.2f", a / b }')"
done
