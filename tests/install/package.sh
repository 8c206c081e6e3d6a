#!/usr/bin/env bash
# The Debian package end to end: build it from the build folder, check it as
# Debian's tools check a package, install an older build of it into a root
# of its own, play there as a user, then upgrade to this build. The programs
# must lie in /usr/games and find their data there, the version must be the
# programs' own and newer than the old one, the user's progress and records
# must stay, a playable level copy the user never touched must follow the
# newer shipped level, and one the user edited must be kept and named once.
#   package.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2

fail() { echo "FAIL: $*" >&2; exit 1; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/vardelo-package-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
# dpkg wants ldconfig and start-stop-daemon on the PATH, even in a root of
# its own.
export PATH=$PATH:/usr/sbin:/sbin

(cd "$build" && cpack -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1) || fail "cpack: $(tail -n 20 "$tmp/cpack.log")"
debs=("$tmp"/out/vardelo_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single package: ${debs[*]}"
new=${debs[0]}

# Debian's checks: no error and no warning.
lintian --fail-on error,warning --no-tag-display-limit "$new" >"$tmp/lintian.log" 2>&1 ||
  fail "lintian: $(cat "$tmp/lintian.log")"
version=$(dpkg-deb -f "$new" Version)
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "the package's version is '$version'"

# The older build: the same package with an older version and an older first
# level.
old=$tmp/old.deb
dpkg-deb -R "$new" "$tmp/oldtree"
sed -i "s/^Version: .*/Version: 1.0.0/" "$tmp/oldtree/DEBIAN/control"
sed -i 's/^First Steps\r$/Early Steps\r/' "$tmp/oldtree/usr/share/vardelo/levels/1e.level"
grep -q "Early Steps" "$tmp/oldtree/usr/share/vardelo/levels/1e.level" || fail "level 1 has no name line to change"
(cd "$tmp/oldtree" && find usr -type f -exec md5sum {} + >DEBIAN/md5sums)
dpkg-deb --root-owner-group -b "$tmp/oldtree" "$old" >/dev/null
dpkg --compare-versions "$version" gt 1.0.0 || fail "version $version does not upgrade 1.0.0"

root=$tmp/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
install() {
  dpkg --root="$root" --force-not-root --force-depends --log=/dev/null -i "$1" >"$tmp/dpkg.log" 2>&1 ||
    fail "dpkg -i $1: $(cat "$tmp/dpkg.log")"
  installed=$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Version}' vardelo)
  [ "$installed" = "$2" ] || fail "installed version $installed, not $2"
}
install "$old" 1.0.0

home=$tmp/home
mkdir -p "$home"
export HOME=$home LC_ALL=C LANG=C
unset XDG_DATA_HOME
user=$home/.local/share/vardelo
cli=$root/usr/games/vardelo-cli
shipped=$root/usr/share/vardelo

# The games layout: programs in /usr/games that find the data in /usr/share.
for program in vardelo quillmap vardelo-cli; do
  [ -x "$root/usr/games/$program" ] || fail "$program is not in /usr/games"
  [ ! -e "$root/usr/bin/$program" ] || fail "$program is also in /usr/bin"
done
for f in "$root"/usr/share/applications/*.desktop; do
  exec=$(sed -n 's/^Exec=//p' "$f")
  [[ $exec == /usr/games/* ]] && [ -x "$root$exec" ] || fail "$f starts '$exec', not a program in /usr/games"
  wmclass=$(sed -n 's/^StartupWMClass=//p' "$f")
  [ "$wmclass" = "$(basename "$exec")" ] || fail "$f names the window class '$wmclass'"
done
# Not even a hint.
validation=$(desktop-file-validate "$root"/usr/share/applications/*.desktop 2>&1) && [ -z "$validation" ] ||
  fail "desktop entries: $validation"
appstream-util validate-strict --nonet "$root"/usr/share/metainfo/*.metainfo.xml >"$tmp/as.log" ||
  fail "appstream-util: $(cat "$tmp/as.log")"
appstreamcli validate --pedantic --no-net "$root"/usr/share/metainfo/*.metainfo.xml >"$tmp/as.log" ||
  fail "appstreamcli: $(cat "$tmp/as.log")"
# Each screenshot named in the metadata lies in packaging/screenshots at the
# size given there, 16:9 as AppStream asks.
shots=$(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">.*/\([^/<]*\)</image>.*|\1 \2 \3|p' \
  "$root"/usr/share/metainfo/*.metainfo.xml)
[ "$(wc -l <<<"$shots")" -eq 2 ] || fail "not one screenshot for each program: $shots"
while read -r width height name; do
  [ "$(file -b "$source/packaging/screenshots/$name")" = "PNG image data, $width x $height, 8-bit/color RGB, non-interlaced" ] ||
    fail "screenshot $name is not a $width x $height picture: $(file -b "$source/packaging/screenshots/$name")"
  [ $((width * 9)) -eq $((height * 16)) ] || fail "screenshot $name is not 16:9"
done <<<"$shots"
[ "$("$cli" folders | head -n 1)" = "shipped: $shipped" ] || fail "vardelo-cli folders said: $("$cli" folders)"
for program in vardelo quillmap vardelo-cli; do
  first=$(QT_QPA_PLATFORM=offscreen "$root/usr/games/$program" --version | head -n 1)
  [ "$first" = "$program $version" ] || fail "$program --version said '$first', the package is $version"
done

# Played with the old build: level 1 solved, level 2's copy edited.
played=$("$cli" game tester "$(cat "$source/tests/levels/solutions/1.keys")")
grep -qx "solved: yes" <<<"$played" || fail "level 1 was not solved: $played"
record=$(head -n 2 "$user/data.dat")
cmp -s "$user/levels/1.level" "$shipped/levels/1e.level" || fail "the copy of level 1 is not the old one"
cp "$shipped/levels/2f.level" "$user/levels/2.level"

install "$new" "$version"
cmp -s "$shipped/levels/1e.level" "$source/assets/levels/1e.level" || fail "the upgrade did not replace level 1"
"$cli" game tester "" >"$tmp/out.txt" 2>"$tmp/err.txt" || fail "vardelo-cli game after the upgrade: $(cat "$tmp/err.txt")"
cmp -s "$user/levels/1.level" "$shipped/levels/1e.level" || fail "the untouched copy of level 1 was not brought up to date"
cmp -s "$user/levels/2.level" "$shipped/levels/2f.level" || fail "the edited copy of level 2 was not kept"
[ "$(grep -c "kept your changed $user/levels/2.level" "$tmp/err.txt")" -eq 0 ] ||
  fail "level 2 did not change, yet its copy was reported: $(cat "$tmp/err.txt")"
[ "$(head -n 1 "$user/players/tester" | tr -d '\r "')" = "1" ] || fail "tester's progress was lost"
[ "$(head -n 2 "$user/data.dat")" = "$record" ] || fail "the record of level 1 was lost"

# A shipped level 2 that changes while the user's copy is edited: kept, and
# said once.
printf 'a newer level 2\r\n' >>"$shipped/levels/2e.level"
"$cli" game tester "" >/dev/null 2>"$tmp/err.txt"
[ "$(grep -c "kept your changed $user/levels/2.level" "$tmp/err.txt")" -eq 1 ] ||
  fail "the kept copy of level 2 was not named once: $(cat "$tmp/err.txt")"
"$cli" game tester "" >/dev/null 2>"$tmp/err.txt"
! grep -q "kept your changed" "$tmp/err.txt" || fail "the kept copy was named again: $(cat "$tmp/err.txt")"
cmp -s "$user/levels/2.level" "$shipped/levels/2f.level" || fail "the edited copy of level 2 was replaced"
echo "package $version: ok"
