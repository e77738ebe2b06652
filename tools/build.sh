#!/usr/bin/env bash
# Configures and builds into build/ (or $BRAKMOR_BUILD); extra arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BRAKMOR_BUILD:-build}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BRAKMOR_BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
