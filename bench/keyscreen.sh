#!/usr/bin/env bash
# Key to screen, the game against the floor (a bare window painting a new
# picture at every key), at every zoom, on a private Xvfb:
#   bench/keyscreen.sh BUILD [PRESSES]
# Needs Xvfb and xwininfo (x11-utils).
set -euo pipefail
build=$(realpath "$1")
presses=${2:-400}
source "$(dirname "$0")/owndisplay.sh"
cleanup() {
  if [ "$xvfb" -gt 0 ]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
}
trap cleanup EXIT
# A display of its own, from display 300 on.
owndisplay $((300 + $$ % 100)) 3200x2400 || exit 1
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
median() { sed -n 's/.*median \([0-9]*\) us.*/\1/p'; }
printf '%-6s %12s %12s %6s\n' zoom vardelo floor ratio
for zoom in 1 2 3 4; do
  game=$("$build/bench/keyprobe" game "$zoom" "$presses" 2>/dev/null | median)
  floor=$("$build/bench/keyprobe" floor "$zoom" "$presses" 2>/dev/null | median)
  printf '%-6s %9s us %9s us %6s\n' "$zoom" "$game" "$floor" "$(awk -v a="$game" -v b="$floor" 'BEGIN { printf "%.2f", a / b }')"
done
