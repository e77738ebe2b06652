#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ and runs the
# tests that need no display and no server.
set -euo pipefail
cd "$(dirname "$0")/.."
BRAKMOR_BUILD=build-asan BRAKMOR_BUILD_TYPE=Debug tools/build.sh -DBRAKMOR_SANITIZE=ON -DBRAKMOR_SHARED_LIBS=ON -DBRAKMOR_BENCH=OFF
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd build-asan
ctest --output-on-failure --parallel "$(nproc)" --timeout 600 --label-exclude 'gpu|server|playthrough'
