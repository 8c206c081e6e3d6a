#!/usr/bin/env bash
# Assembles the data folder DATA from the build folder BUILD: the programs,
# the shipped levels, sounds and pictures. Files that games write (players,
# data.dat, start.dat, custom levels, solutions) are never touched, and the
# playable copies of the bilingual levels are only put in place when missing,
# since the game keeps them in the player's language.
set -euo pipefail
build=$1
data=$2
mkdir -p "$data/levels/custom" "$data/data"
for program in vardelo quillmap vardelo-cli; do
  found=$(find "$build" -maxdepth 3 -type f -name "$program" -perm -u+x | head -n 1)
  [ -n "$found" ] && cp -f "$found" "$data/"
done
if [ -d assets/levels ]; then
  for f in assets/levels/*.level; do
    [ -e "$f" ] || continue
    name=$(basename "$f")
    case "$name" in
      1.level|2.level|3.level|4.level|5.level|120.level)
        [ -e "$data/levels/$name" ] || cp "$f" "$data/levels/$name" ;;
      *) cp -f "$f" "$data/levels/$name" ;;
    esac
  done
fi
if [ -d "$build/assets/data" ]; then
  cp -f "$build"/assets/data/* "$data/data/" 2>/dev/null || true
fi
