#!/bin/sh
# Regenerates fuzz/corpus/interpcache from the script seeds of fuzz/corpus/interp with scriptc:
#   fuzz/interpcache/make_corpus.sh BUILD_DIR
set -e
build=${1:?usage: make_corpus.sh BUILD_DIR}
here=$(cd "$(dirname "$0")/../.." && pwd)
seeds="$here/fuzz/corpus/interp"
out="$here/fuzz/corpus/interpcache"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/data/m1"
cp "$seeds/directives.vs" "$work/data/m1/a.vs"
cp "$seeds/macros.vs" "$work/data/m1/b.vs"
printf 'set X 1\nsource ..\\data\\m1\\b.vs\nsource a.vs\n' > "$work/data/m1/c.vs"
cp "$seeds/keywords.vs" "$work/bin/a.vs"
scriptc="$build/tools/scriptc"
"$scriptc" -C "$work/bin" "$out/two.qbd" '..\data\m1\a.vs' '..\data\m1\b.vs'
"$scriptc" -C "$work/bin" "$out/nested.qbd" '..\data\m1\a.vs' '..\data\m1\b.vs' '..\data\m1\c.vs' a.vs
"$scriptc" -C "$work/bin" "$out/one.qbd" a.vs
