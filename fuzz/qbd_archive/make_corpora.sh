#!/usr/bin/env bash
# Rebuilds the seed corpora of the archive and data-tree fuzz targets with our own tools:
# ./make_corpora.sh BUILD_DIR (a build tree where qrdc, qbdtool and the data are built).
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")/.." && pwd)
qrdc="$build/tools/qrdc"
qbdtool="$build/tools/qbdtool"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

trees="$here/corpus/qrd_tree"
archives="$here/corpus/qbd_archive"
rm -rf "$trees" "$archives"
mkdir -p "$trees" "$archives"

# Data trees: every type, nesting, empty lists and strings, and the demo data's own trees.
echo '{ "A" 1 { "B" 2.5 } "C" "text" }' > "$work/example.qrd.txt"
echo '{ RECT { { 100 60 } { 540 420 } } E "" L { } H 0x7FFFFFFF N -3 F 1e-3 }' > "$work/nested.qrd.txt"
echo '{ { { { { { { { deep 1 } } } } } } } }' > "$work/deep.qrd.txt"
echo '"just a string"' > "$work/string.qrd.txt"
for t in "$work"/*.qrd.txt "$here"/../data/common/qrdr/*.qrd.txt; do
  name=$(basename "$t" .txt)
  "$qrdc" "$t" "$trees/$name"
done

# Archives: empty, a few members, duplicate names, the demo archive, and a cut-off one.
"$qbdtool" create "$archives/empty.qbd"
"$qbdtool" create "$archives/three.qbd" "$trees/example.qrd" "$trees/nested.qrd" "$trees/deep.qrd"
"$qbdtool" create "$archives/dupes.qbd" "a=$trees/example.qrd" "A=$trees/nested.qrd"
cp "$build/bin/qbd/qrdr.qbd" "$archives/qrdr.qbd"
head -c 200 "$archives/three.qbd" > "$archives/cut.qbd"
