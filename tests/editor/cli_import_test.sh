#!/bin/sh
# vardelo-cli import: usage "import XSBFILE OUT". Exits 0 when the import
# completed, 1 after "Not a valid level for Vardelo." (OUT not written).
cli=$1; dir=$2
set -e
rm -rf "$dir"; mkdir -p "$dir"
fail() { echo "FAIL: $*"; exit 1; }

printf '####\r\n#*@#\r\n#+ #\r\n####\r\nAuthor: Two Marks\r\n' > "$dir/good.xsb"
out=$("$cli" import "$dir/good.xsb" "$dir/good.level") || fail "good import exited $?"
expected="This level uses * or + -symbols.
This level uses * or + -symbols."
[ "$out" = "$expected" ] || fail "messages: $out"
[ -f "$dir/good.level" ] || fail "no level written"
sed -n 2p "$dir/good.level" | grep -q "^Two Marks" || fail "level name"
tail -n 2 "$dir/good.level" | head -n 1 | grep -q -- "^-------" || fail "record holder"
"$cli" check "$dir/good.level" > /dev/null || fail "written level does not read back"

printf '####\n#@.#\n####\n' > "$dir/bad.xsb"
set +e
out=$("$cli" import "$dir/bad.xsb" "$dir/bad.level"); rc=$?
set -e
[ $rc -eq 1 ] || fail "bad import exited $rc"
[ "$out" = "Not a valid level for Vardelo." ] || fail "bad messages: $out"
[ ! -e "$dir/bad.level" ] || fail "bad level written"

set +e
"$cli" import "$dir/good.xsb" 2>/dev/null; rc=$?
set -e
[ $rc -eq 2 ] || fail "usage error exited $rc"
echo ok
