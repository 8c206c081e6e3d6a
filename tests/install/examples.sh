#!/usr/bin/env bash
# Every example of the manual pages and of the README, run as a reader would
# run it. The manual pages' EXAMPLES blocks run in a folder holding the files
# they name, with the assembled programs on the PATH; the README's commands
# run from a folder with its play/ and build/, `make` targets as a dry run of
# the Makefile. The package commands (make package, apt install and remove)
# are what tests/install/package.sh does with dpkg. A README command of any
# other kind fails the test, so that no example goes untried.
#   examples.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)

fail() { echo "FAIL: $*" >&2; exit 1; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/vardelo-examples-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
export HOME=$tmp/home LC_ALL=C LANG=C QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
unset XDG_DATA_HOME
mkdir -p "$HOME"

# The reader's folder: play/ as `make play` assembles it, build/ the build.
reader=$tmp/reader
mkdir -p "$reader"
(cd "$source" && bash scripts/assemble-data.sh "$build" "$reader/play")
ln -s "$build" "$reader/build"

# The files the examples name.
cp "$source/assets/levels/1e.level" "$reader/mylevel.level"
printf '%s\r\n' '#####' '#@$.#' '#####' 'Title: One' 'Author: Ann' '' \
  '######' '#@ $.#' '#    #' '######' 'Title: Two' 'Author: Ann' >"$reader/rooms.xsb"

run() {  # run WHERE SCRIPT: the script as one shell, stopping at a failure
  (cd "$reader" && PATH=$reader/play:$PATH bash -euo pipefail -c "$2") >"$tmp/out" 2>&1 ||
    fail "$1 example failed:
$2
$(cat "$tmp/out")"
}

# The manual pages: each .nf/.fi block of EXAMPLES as one script.
examples=0
for page in "$source"/packaging/man/*.6; do
  blocks=$(awk '/^\.SH /{inex = ($2 == "EXAMPLES"); next}
                inex && /^\.nf/{inblock = 1; block = ""; next}
                inex && /^\.fi/{if (inblock) printf "%s\036", block; inblock = 0; next}
                inblock {block = block $0 "\n"}' "$page" | sed 's/\\-/-/g')
  while IFS= read -r -d $'\x1e' block; do
    [ -n "$block" ] || continue
    run "$(basename "$page")" "$block"
    examples=$((examples + 1))
  done <<<"$blocks"
done
[ "$examples" -gt 0 ] || fail "no examples found in the manual pages"
# What the last examples of vardelo-cli(6) leave behind.
[ -s "$reader/play/levels/custom/room.level" ] || fail "the imported level is not in the custom folder"
[ "$(head -n 1 "$reader/play/players/Ann" | tr -d '\r "')" = "1" ] || fail "Ann did not solve level 1"

# The README: every command of its sh blocks.
commands=$(awk '/^```/{insh = ($0 == "```sh"); next} insh' "$source/README.md" | sed 's/  *#.*$//')
[ -n "$commands" ] || fail "no commands found in README.md"
while IFS= read -r line; do
  [ -n "$line" ] || continue
  case $line in
    play/vardelo-cli\ *)
      run README "$line" ;;
    make\ *)
      (cd "$source" && make -n ${line#make } >/dev/null 2>&1) || fail "README: '$line' is no target of the Makefile" ;;
    "cmake --install build --prefix "*)
      run README "$line"
      [ -x "$HOME/opt/vardelo/bin/vardelo" ] || fail "README: '$line' did not install the game" ;;
    "sudo apt install ./build/vardelo_*.deb" | "sudo apt remove vardelo") ;;  # package.sh
    *)
      fail "README: no test runs '$line'" ;;
  esac
done <<<"$commands"
echo "examples: $examples blocks of the manual pages, $(grep -c . <<<"$commands") README commands: ok"
