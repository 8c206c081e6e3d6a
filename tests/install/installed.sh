#!/usr/bin/env bash
# The installed layout end to end: install into a temporary prefix, make it
# read-only, start the game there with a home of its own and play a level
# with vardelo-cli. The user's folder must be made and filled, the record
# must land in its data.dat, and nothing may change under the prefix.
#   installed.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2

fail() { echo "FAIL: $*" >&2; exit 1; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/vardelo-installed-XXXXXX")
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
  chmod -R u+w "$tmp" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

# The menu entries and the AppStream metadata as installed.
desktop-file-validate "$prefix"/share/applications/*.desktop ||
  fail "desktop entries do not validate"
for f in "$prefix"/share/applications/*.desktop; do
  exec=$(sed -n 's/^Exec=//p' "$f")
  [ -x "$prefix/bin/$exec" ] || fail "$f starts '$exec', which is not installed"
  icon=$(sed -n 's/^Icon=//p' "$f")
  for size in 16 32 48 64 128 256; do
    [ -s "$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png" ] || fail "no ${size}px icon $icon"
  done
  [ -s "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon"
done
for program in vardelo quillmap vardelo-cli; do
  [ -x "$prefix/bin/$program" ] || fail "$program is not installed"
  gzip -t "$prefix/share/man/man6/$program.6.gz" 2>/dev/null || fail "no manual page of $program"
done
# The manual page of vardelo-cli names every command its usage lists.
commands=$("$prefix/bin/vardelo-cli" 2>&1 | sed -n 's/^  vardelo-cli \([a-z]*\).*/\1/p' || true)
[ -n "$commands" ] || fail "vardelo-cli lists no commands"
for command in $commands; do
  gzip -dc "$prefix/share/man/man6/vardelo-cli.6.gz" | grep -qx ".B vardelo-cli $command" ||
    fail "the manual page of vardelo-cli does not show the command $command"
done
appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml >/dev/null ||
  fail "AppStream metadata does not validate"

snapshot() { (cd "$prefix" && find . -printf '%p %y %s %T@ %m\n' | sort); }
chmod -R a-w "$prefix"
snapshot >"$tmp/before"

home=$tmp/home
mkdir -p "$home" "$tmp/run"
chmod 700 "$tmp/run"
export HOME=$home XDG_RUNTIME_DIR=$tmp/run LC_ALL=C LANG=C
unset XDG_DATA_HOME
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
user=$home/.local/share/vardelo

# The game makes the user's folder at its first start.
"$prefix/bin/vardelo" 2>"$tmp/game.err" &
game=$!
made=""
for _ in $(seq 1 600); do  # up to 30 s on a loaded machine
  if [ -s "$user/start.dat" ] && [ -s "$user/data.dat" ] && [ -e "$user/vardelo.lock" ]; then
    made=yes
    break
  fi
  kill -0 "$game" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$game" 2>/dev/null || fail "the game ended at start: $(cat "$tmp/game.err")"
kill "$game"
wait "$game" 2>/dev/null || true
game=""
[ -n "$made" ] || fail "the game did not make start.dat, data.dat and its lock in $user"
[ -d "$user/players" ] && [ -d "$user/levels/custom" ] || fail "no players/ or levels/custom/ in $user"
bilingual=$(sed -n 's/^constexpr std::array<int, [0-9]*> kBilingualLevels = {\(.*\)};$/\1/p' \
  "$source/core/bilingual.h" | tr -d ',')
[ -n "$bilingual" ] || fail "no bilingual level list in core/bilingual.h"
for n in $bilingual; do
  [ -e "$prefix/share/vardelo/levels/$n.level" ] && fail "the playable copy of level $n is installed"
  cmp -s "$user/levels/$n.level" "$prefix/share/vardelo/levels/${n}e.level" ||
    fail "level $n is not the English copy in $user"
done

# vardelo-cli finds the same folders and plays a level as a player.
folders=$("$prefix/bin/vardelo-cli" folders)
[ "$folders" = "shipped: $prefix/share/vardelo
written: $user
custom: $user/levels/custom" ] || fail "vardelo-cli folders said: $folders"
keys=$(cat "$source/tests/levels/solutions/1.keys")
played=$("$prefix/bin/vardelo-cli" game tester "$keys")
grep -qx "solved: yes" <<<"$played" || fail "level 1 was not solved: $played"
score=$(sed -n 's/^record: tester //p' <<<"$played")
[ -n "$score" ] || fail "no record for tester: $played"
[ "$(head -n 2 "$user/data.dat" | tr -d '\r')" = "tester
$score" ] || fail "data.dat does not hold the record of level 1: $(head -n 2 "$user/data.dat")"
[ "$(head -n 1 "$user/players/tester" | tr -d '\r "')" = "1" ] || fail "tester's progress is not 1"
[ -s "$user/levels/1.sol" ] || fail "no solution of level 1 in $user"

# A custom level is read from the user's folder and keeps its record there.
cp "$prefix/share/vardelo/levels/12.level" "$user/levels/custom/mine.level"
chmod u+w "$user/levels/custom/mine.level"
played=$("$prefix/bin/vardelo-cli" game tester "$(cat "$source/tests/levels/solutions/12.keys")" mine)
grep -qx "solved: yes" <<<"$played" || fail "the custom level was not solved: $played"
[ "$(tail -n 2 "$user/levels/custom/mine.level" | tr -d '\r ')" = "tester
$(sed -n 's/^record: tester //p' <<<"$played")" ] || fail "the custom level does not end with tester's record"
[ -s "$user/levels/custom/mine.sol" ] || fail "no solution of the custom level"
# A broken level 1 is skipped: the report names the level played and recorded.
cp "$user/levels/1.level" "$tmp/level1"
printf 'not a level\r\n' >"$user/levels/1.level"
played=$("$prefix/bin/vardelo-cli" game skipper "$(cat "$source/tests/levels/solutions/2.keys")")
grep -qx "level: 2" <<<"$played" || fail "the report of a game past a broken level 1 says: $played"
grep -qx "solved: yes" <<<"$played" || fail "level 2 was not solved past a broken level 1: $played"
[ "$(sed -n 3p "$user/data.dat" | tr -d '\r')" = "skipper" ] || fail "level 2's record is not skipper's"
grep -qx "record: skipper $(sed -n 4p "$user/data.dat" | tr -d '\r ')" <<<"$played" ||
  fail "the record reported is not level 2's: $played"
cp "$tmp/level1" "$user/levels/1.level"
# A records file too large to read is kept, and nothing is played on it.
cp "$user/data.dat" "$tmp/data.dat"
head -c 2000000 /dev/zero | tr '\0' x >"$user/data.dat"
status=0
"$prefix/bin/vardelo-cli" game tester 6 >/dev/null 2>"$tmp/records.err" || status=$?
[ "$status" -eq 1 ] || fail "a game on a records file too large to read gave status $status"
grep -q "$user/data.dat: too large" "$tmp/records.err" || fail "the records file's fault is not told: $(cat "$tmp/records.err")"
[ "$(stat -c %s "$user/data.dat")" -eq 2000000 ] || fail "the records file too large to read was replaced"
cp "$tmp/data.dat" "$user/data.dat"
# A player name that would leave the players folder is refused.
status=0
"$prefix/bin/vardelo-cli" game "../escape" 6 >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "a player name with a path gave status $status"
[ ! -e "$user/escape" ] || fail "a player name with a path made a file"

snapshot >"$tmp/after"
diff "$tmp/before" "$tmp/after" >&2 || fail "something changed under the installed prefix"

# A folder that cannot be made ends the game with a reason, not silently.
echo "a file" >"$tmp/notafolder"
status=0
HOME=$tmp/notafolder "$prefix/bin/vardelo" 2>"$tmp/fail.err" || status=$?
[ "$status" -eq 1 ] || fail "an unusable user folder gave status $status"
grep -q "$tmp/notafolder" "$tmp/fail.err" || fail "the failure does not name the folder: $(cat "$tmp/fail.err")"
# A game without its shipped levels says where it looked.
mkdir -p "$tmp/bare"
cp "$prefix/bin/vardelo" "$tmp/bare/"
status=0
"$tmp/bare/vardelo" 2>"$tmp/bare.err" || status=$?
[ "$status" -eq 1 ] || fail "a game without levels gave status $status"
grep -q "$tmp/bare/levels" "$tmp/bare.err" || fail "the game without levels does not say where it looked: $(cat "$tmp/bare.err")"
echo "installed layout: ok"
