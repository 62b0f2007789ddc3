#!/bin/sh
# Regenerates fuzz/corpus/guiscreen with qrdc: the toolkit's sample screen and the small screens
# of the toolkit's tests, each a definitions file whose section the target reads.
#   fuzz/guiscreen/make_corpus.sh BUILD_DIR
set -e
build=${1:?usage: make_corpus.sh BUILD_DIR}
here=$(cd "$(dirname "$0")/../.." && pwd)
out="$here/fuzz/corpus/guiscreen"
mkdir -p "$out"
"$build/tools/qrdc" "$here/tests/fixtures/gui/sample.qrd.txt" "$out/sample.qrd"
for seed in "$here"/fuzz/guiscreen/*.qrd.txt; do
  "$build/tools/qrdc" "$seed" "$out/$(basename "$seed" .txt)"
done
