#!/usr/bin/env bash
# Configures and builds into build/ (or $BRAKMOR_BUILD); extra arguments go to CMake.
# BRAKMOR_TARGET builds one target instead of all; BRAKMOR_JOBS caps the parallel jobs.
# Bullet and Recast/Detour come from deps/amd64 (tools/deps/build.sh) when it was built there;
# the configure step says when the system packages serve instead.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BRAKMOR_BUILD:-build}"
# A compiler cache where one is installed; nothing needs it.
if [[ -z ${CMAKE_CXX_COMPILER_LAUNCHER:-} ]] && command -v ccache >/dev/null; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BRAKMOR_BUILD_TYPE:-RelWithDebInfo}" \
  -DBRAKMOR_DEPS_PREFIX="${BRAKMOR_DEPS_DIR:-$(pwd)/deps}/amd64" "$@" >/dev/null
cmake --build "$build" --parallel "${BRAKMOR_JOBS:-$(nproc)}" ${BRAKMOR_TARGET:+--target "$BRAKMOR_TARGET"}
