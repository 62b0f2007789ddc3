#!/usr/bin/env bash
# Installs what is missing, builds the program and its demo data into build/, and starts it.
# Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVEL_TESTS=OFF -DKORVEL_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)"
exec build/bin/korvel "$@"
