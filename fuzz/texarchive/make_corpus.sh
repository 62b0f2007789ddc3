#!/usr/bin/env bash
# Rebuilds the seed corpus of the image/texture archive fuzz target with our own tools:
# ./make_corpus.sh BUILD_DIR (a build tree where texgen and texpack are built). Each seed is one
# display-format byte followed by an archive.
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out="$here/corpus/texarchive"
rm -rf "$out"
mkdir -p "$out"
"$build/tools/texgen" "$work"
cat > "$work/all.txt" <<'LIST'
checker  checker.png  16       mips=2
terrain  terrain.png  8@ground
grate    grate.png    16a
lava     lava.png     8a
water0   water0.png   8@water
water1   water1.png   8@ground
LIST
echo 'checker checker.png 16' > "$work/one.txt"
"$build/tools/texpack" build "$work/all.qbd" "$work/all.txt" --max 4
"$build/tools/texpack" build "$work/one.qbd" "$work/one.txt" --max 2
seed() { { printf "\\x$1"; cat "$2"; } > "$out/$3"; }
seed 00 "$work/all.qbd" all-565
seed 03 "$work/all.qbd" all-555-shaded
seed 02 "$work/one.qbd" one
# A table only: no entries, no palettes.
printf '\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00' > "$out/empty"
