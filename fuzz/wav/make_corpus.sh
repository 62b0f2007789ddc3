#!/bin/sh
# Regenerates fuzz/corpus/wav with soundgen from fuzz/wav/seeds.txt:
#   fuzz/wav/make_corpus.sh BUILD_DIR
set -e
build=${1:?usage: make_corpus.sh BUILD_DIR}
here=$(cd "$(dirname "$0")/../.." && pwd)
out="$here/fuzz/corpus/wav"
soundgen="$build/tools/soundgen"
for q in H M L; do
  "$soundgen" --wav "$here/fuzz/wav/seeds.txt" cued "$q" "$out/cued_$q.wav"
done
"$soundgen" --wav "$here/fuzz/wav/seeds.txt" noise L "$out/noise_L.wav"
