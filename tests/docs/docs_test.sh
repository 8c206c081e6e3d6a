#!/usr/bin/env bash
# The maintainer notes against the tree, so that they cannot go stale
# unnoticed:
#   - every file or folder of the tree that docs/*.md and CONTRIBUTING.md cite
#     in backticks (`core/state.h`) and every relative link exists;
#   - every name they cite as code (`Game::keypress`, `parselevel()`,
#     `LevelData`, `sightmap`) is a word of the sources;
#   - the include rules of the layers in docs/architecture.md hold for every
#     source file;
#   - the example level of docs/level-format.md reads, is solved by the keys
#     that the page gives, and stores the solution the page shows.
#
#   tests/docs/docs_test.sh SOURCE-FOLDER VARDELO-CLI SCRATCH-FOLDER
set -euo pipefail

src=$1
cli=$2
scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

docs=("$src"/docs/*.md)
[ -f "$src/CONTRIBUTING.md" ] && docs+=("$src/CONTRIBUTING.md")

# The code and build files without their comments (a name that only a
# comment still mentions is gone) and without this test's own files (a name
# cited nowhere else is not found here), and their words.
sourcedirs=()
for dir in levelfile core solver presentation players editor app tools tests bench; do
  [ -d "$src/$dir" ] && sourcedirs+=("$src/$dir")
done
code="$scratch/code"
while IFS= read -r -d '' file; do
  rel=${file#"$src"/}
  mkdir -p "$code/$(dirname "$rel")"
  case $file in
    *.h | *.cpp) sed 's://.*$::' "$file" > "$code/$rel" ;;
    *) sed 's:^[[:space:]]*#.*$::' "$file" > "$code/$rel" ;;
  esac
done < <(find "${sourcedirs[@]}" "$src/CMakeLists.txt" "$src/Makefile" \( -name '*.h' -o \
           -name '*.cpp' -o -name '*.sh' -o -name '*.cmake' -o -name CMakeLists.txt -o \
           -name Makefile \) -not -path "$src/tests/docs/*" -print0)
cat $(find "$code" -type f) | grep -oE '[A-Za-z_][A-Za-z0-9_]*' | sort -u > "$scratch/words"

# The top-level entries of the tree; build and play folders are not part of it.
toplevel() {
  local first=$1
  case $first in build* | play) return 1 ;; esac
  [ -e "$src/$first" ]
}

# 1. Cited files and names.
for doc in "${docs[@]}"; do
  name=${doc#"$src"/}
  while IFS= read -r token; do
    case $token in *[[:space:]]*) continue ;; esac
    # A word in capitals stands for any name (`tests/fuzz/corpus/NAME`,
    # `fuzz_NAME_replay`): a path with one must match a file, a name with one
    # is not looked up.
    placeholder='(^|[^A-Za-z])[A-Z][A-Z0-9]+([^A-Za-z0-9]|$)'
    if [[ $token == */* ]] && toplevel "${token%%/*}"; then
      path=${token%/}
      while [[ $path =~ (^|[/._-])([A-Z][A-Z0-9]+)([/._-]|$) ]]; do
        path=${path/"${BASH_REMATCH[2]}"/*}
      done
      if [[ $path == *'*'* ]]; then
        compgen -G "$src/$path" > /dev/null || fail "$name cites $token, which matches no file"
      elif [ ! -e "$src/$path" ]; then
        fail "$name cites $token, which does not exist"
      fi
    elif [[ $token =~ $placeholder ]] || [ ${#token} -eq 1 ]; then
      continue  # a placeholder, or a single character (a picture glyph, a key)
    elif [[ $token =~ ^~?[A-Za-z_][A-Za-z0-9_]*(::~?[A-Za-z_][A-Za-z0-9_]*)*(\(\))?$ ]]; then
      bare=${token%"()"}
      IFS=':' read -r -a parts <<< "${bare//::/:}"
      for part in "${parts[@]}"; do
        part=${part#\~}
        grep -qxF "$part" "$scratch/words" || fail "$name cites $token: no '$part' in the sources"
      done
      # A member (`Game::takestep`, `Timer::clock`): some file names both.
      if [ ${#parts[@]} -ge 2 ]; then
        outer=${parts[-2]} member=${parts[-1]#\~}
        grep -rlwF -- "$outer" "$code" | xargs -r grep -lwF -- "$member" | grep -q . ||
          fail "$name cites $token: no file of the sources names both $outer and $member"
      fi
    fi
  done < <(grep -oE '`[^`]+`' "$doc" | sed 's/^`//; s/`$//' | sort -u)

  # Relative links: [text](path) or [text](path#anchor).
  while IFS= read -r link; do
    case $link in http:* | https:* | mailto:* | '') continue ;; esac
    [ -e "$(dirname "$doc")/$link" ] || fail "$name links to $link, which does not exist"
  done < <(grep -oE '\]\([^)#[:space:]]*' "$doc" | sed 's/^](//' | sort -u)
done

# 2. The include rules of the layers (the table of docs/architecture.md):
# for each folder, the folders its files may include (a path ending in .h is
# one header) and whether Qt is allowed.

# The included folders (or headers) of one file that its rule does not allow.
check_includes() {
  local file=$1 qt=$2
  shift 2
  local rel=${file#"$src"/}
  if [ "$qt" = no ] && grep -qE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$file"; then
    fail "$rel includes a Qt header"
  fi
  while IFS= read -r included; do
    local ok=no allowed
    for allowed in "$@"; do
      if [[ $allowed == *.h ]]; then
        [ "$included" = "$allowed" ] && ok=yes
      elif [[ $included == "$allowed"/* ]]; then
        ok=yes
      fi
    done
    if [ $ok = no ] && toplevel "${included%%/*}"; then
      fail "$rel includes $included, which its layer may not"
    fi
  done < <(grep -ohE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "$file" |
           sed -E 's/.*"([^"]+)"/\1/')
}

# The files a library is built of: its sources in its folder's CMakeLists.txt,
# their headers and every header of the folder that these include, followed
# from file to file. Prints them relative to the tree, one a line.
libraryfiles() {
  local folder=$1 library=$2 stem ext included
  local files=()
  for stem in $(sed -n "/add_library($library /,/)/p" "$src/$folder/CMakeLists.txt" |
                grep -oE '[a-z]+\.cpp' | sed 's/\.cpp$//'); do
    for ext in cpp h; do
      [ -f "$src/$folder/$stem.$ext" ] && files+=("$folder/$stem.$ext")
    done
  done
  [ ${#files[@]} -gt 0 ] || fail "no sources of $library found in $folder/CMakeLists.txt"
  for ((i = 0; i < ${#files[@]}; ++i)); do
    while IFS= read -r included; do
      case " ${files[*]} " in *" $included "*) ;; *) files+=("$included") ;; esac
    done < <(grep -ohE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"$folder/[^\"]+\"" \
               "$src/${files[$i]}" | sed -E 's/.*"([^"]+)"/\1/')
  done
  printf '%s\n' "${files[@]}"
}

# The editor's model, and the game's presentation with its sprites: the
# hints' library alone of presentation/ may use the solver.
modelfiles=$(libraryfiles editor quillmap_model)
presentationfiles=$(libraryfiles presentation vardelo_presentation; libraryfiles presentation vardelo_sprites)
within() { grep -qxF "${2#"$src"/}" <<< "$1"; }

for file in "$src"/levelfile/*.{h,cpp}; do check_includes "$file" no levelfile; done
for file in "$src"/core/*.{h,cpp}; do check_includes "$file" no levelfile core; done
for file in "$src"/solver/*.{h,cpp}; do check_includes "$file" no levelfile core solver; done
for file in "$src"/presentation/*.{h,cpp}; do
  if within "$presentationfiles" "$file"; then
    check_includes "$file" yes levelfile core presentation
  else
    check_includes "$file" yes levelfile core presentation solver
  fi
done
for file in "$src"/players/*.{h,cpp}; do check_includes "$file" yes levelfile core presentation players; done
for file in "$src"/app/*.{h,cpp}; do check_includes "$file" yes levelfile core presentation players app; done
modelheaders=()
for file in $modelfiles; do [[ $file == *.h ]] && modelheaders+=("$file"); done
for file in "$src"/editor/*.{h,cpp}; do
  if within "$modelfiles" "$file"; then
    check_includes "$file" no levelfile editor
  else
    check_includes "$file" yes levelfile core presentation solver editor app
  fi
done
for file in "$src"/tools/vardelo-cli/*.{h,cpp}; do
  check_includes "$file" no levelfile core solver "${modelheaders[@]}"
done

# 3. The example level: read, solved by the page's keys, stored as shown.
page="$src/docs/level-format.md"
awk '/^```level$/ {on = 1; next} on && /^```$/ {exit} on {print}' "$page" > "$scratch/example.level"
if [ ! -s "$scratch/example.level" ]; then
  fail "docs/level-format.md holds no example level (a \`\`\`level block)"
else
  "$cli" check "$scratch/example.level" > "$scratch/check.out" 2>&1 ||
    fail "the example level does not read: $(cat "$scratch/check.out")"
  keys=$(grep -oE 'vardelo-cli play FILE [0-9]+' "$page" | head -n 1 | awk '{print $4}')
  stored=$(grep -oE 'solution is stored as "[0-9]+"' "$page" | head -n 1 | grep -oE '[0-9]+')
  if [ -z "$keys" ] || [ -z "$stored" ]; then
    fail "docs/level-format.md gives no keys for its example or no stored solution"
  else
    "$cli" play "$scratch/example.level" "$keys" > "$scratch/play.out" 2>&1 || true
    grep -qx 'solved: yes' "$scratch/play.out" ||
      fail "the keys $keys do not solve the example level: $(head -n 3 "$scratch/play.out")"
    # The game records the arrow keys that the player types: the same steps.
    arrows=$(tr 2468 dlru <<< "$keys")
    "$cli" play "$scratch/example.level" "$arrows" > "$scratch/record.out" 2>&1 || true
    grep -qx "record: $stored" "$scratch/record.out" ||
      fail "the example's solution is stored as $(grep '^record:' "$scratch/record.out"), not $stored"
  fi
fi

if [ $failures -gt 0 ]; then
  echo "$failures faults in the maintainer notes"
  exit 1
fi
echo "the maintainer notes match the tree"
