#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-test/, and runs every test headless (including the fuzz corpora replays); then the
# tests labelled tsan again, built with ThreadSanitizer into build-tsan/.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVEL_SANITIZE=ON >/dev/null
cmake --build build-test -j"$(nproc)"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-test -j"$(nproc)" --output-on-failure --timeout 300
# The ThreadSanitizer build: only the programs of the tests labelled tsan (the threads of the
# sound, input, CD-audio and network services and the briefing during a mission load), reading
# the data built above.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVEL_TSAN=ON \
  -DKORVEL_DATA_TREE="$PWD/build-test" >/dev/null
cmake --build build-tsan -j"$(nproc)" --target korvel_tsan_tests
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan -L tsan -j"$(nproc)" --output-on-failure --timeout 300
