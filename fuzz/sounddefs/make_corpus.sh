#!/bin/sh
# Regenerates fuzz/corpus/sounddefs with qrdc: the shipped definitions and a positional one.
#   fuzz/sounddefs/make_corpus.sh BUILD_DIR
set -e
build=${1:?usage: make_corpus.sh BUILD_DIR}
here=$(cd "$(dirname "$0")/../.." && pwd)
out="$here/fuzz/corpus/sounddefs"
"$build/tools/qrdc" "$here/data/common/qrdr/sounds.qrd.txt" "$out/sounds.qrd"
"$build/tools/qrdc" "$here/fuzz/sounddefs/syntax1.qrd.txt" "$out/syntax1.qrd"
