#!/usr/bin/env bash
# Configures and builds into build/ (or $BRAKMOR_BUILD); extra arguments go to CMake.
# BRAKMOR_TARGET builds one target instead of all; BRAKMOR_JOBS caps the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BRAKMOR_BUILD:-build}"
# A compiler cache where one is installed; nothing needs it.
if [[ -z ${CMAKE_CXX_COMPILER_LAUNCHER:-} ]] && command -v ccache >/dev/null; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BRAKMOR_BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
cmake --build "$build" --parallel "${BRAKMOR_JOBS:-$(nproc)}" ${BRAKMOR_TARGET:+--target "$BRAKMOR_TARGET"}
