#!/usr/bin/env bash
# Builds everything with clang into build-clang/ (warnings are errors, as with GCC: the Android
# compiler is clang) and runs the tests that need no server.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --tests --clang
# Release: no debug info keeps the folder small; the GCC build has it for the same tests.
BRAKMOR_BUILD=build-clang BRAKMOR_BUILD_TYPE=Release tools/build.sh -DCMAKE_C_COMPILER=clang-19 -DCMAKE_CXX_COMPILER=clang++-19
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
cd build-clang
ctest --output-on-failure --parallel "$(nproc)" --timeout 300 --label-exclude server
