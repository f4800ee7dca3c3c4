#!/usr/bin/env bash
# Packs the baked assets for the page in two parts: the first screens' (tutu-first.data, fetched
# before the program starts) and the rest (tutu-rest.data, fetched while the splash plays).
# Each comes with the loader emscripten's file packager writes for it (tutu-first.js, ...).
# Usage: pack_assets.sh ASSET-ROOT WORK-DIR OUT-DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
list=$PWD/app/web/first_assets.txt
assets=$(cd "$1" && pwd)
work=$2
out=$3
packager=$(dirname "$(readlink -f "$(command -v emcc)")")/tools/file_packager.py

mapfile -t patterns < <(grep -v '^\s*#' "$list" | grep -v '^\s*$')
first_file() {
  local name=$1 pattern
  for pattern in "${patterns[@]}"; do
    # shellcheck disable=SC2053 # the patterns are globs
    if [[ $name == $pattern || $name == 2x/$pattern ]]; then return 0; fi
  done
  return 1
}

rm -rf "$work"
mkdir -p "$work/first" "$work/rest"
work=$(cd "$work" && pwd)
# Hard links where the file system allows: the parts cost no copy of the pictures.
(cd "$assets" && find . -type f ! -name '.*' | sed 's|^\./||' | sort) | while IFS= read -r name; do
  part=rest
  if first_file "$name"; then part=first; fi
  mkdir -p "$work/$part/$(dirname "$name")"
  ln "$assets/$name" "$work/$part/$name" 2>/dev/null || cp "$assets/$name" "$work/$part/$name"
done
# The game finds its languages by their folders at start; their files come with the rest.
for folder in "$assets"/lang/*/; do
  code=$(basename "$folder")
  mkdir -p "$work/first/lang/$code"
  echo "The files of this language arrive with the rest of the game." > "$work/first/lang/$code/arriving.txt"
done

# The game's font is Debian's (fonts-dejavu-core), read where the desktop finds it; the first
# screens already speak.
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

mkdir -p "$out"
for part in first rest; do
  extra=()
  if [ "$part" = first ]; then extra=(--preload "$font@$font"); fi
  # The packager reminds every run of a link setting the program has; its other words are kept.
  if ! (cd "$out" && python3 "$packager" "tutu-$part.data" --preload "$work/$part@/assets" "${extra[@]}" --js-output="tutu-$part.js" \
        >"$work/$part.log" 2>&1); then
    cat "$work/$part.log" >&2
    exit 1
  fi
  grep -v -e 'Remember to build the main file with' -e '^\s*$' "$work/$part.log" >&2 || true
done
echo "== web: first screens $(du -b "$out/tutu-first.data" | cut -f1) bytes, the rest $(du -b "$out/tutu-rest.data" | cut -f1) bytes"
