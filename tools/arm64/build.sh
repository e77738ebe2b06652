#!/usr/bin/env bash
# Cross-builds the project for arm64: tools/arm64/build.sh [build-dir] [extra cmake args...]
# The build folder defaults to build-arm64 in the repo; benchmarks are off unless
# -DBRAKMOR_BENCH=ON is given. Test binaries are listed under qemu at build time, so
# run tools/arm64/setup.sh first; it also builds Bullet and Recast/Detour into deps/arm64,
# which this build takes when present (the system's arm64 packages otherwise).
# BRAKMOR_JOBS caps the parallel jobs.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$repo/build-arm64}
shift || true

cmake -S "$repo" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/toolchains/aarch64-linux-gnu.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBRAKMOR_BENCH=OFF \
  -DBRAKMOR_DEPS_PREFIX="${BRAKMOR_DEPS_DIR:-$repo/deps}/arm64" \
  "$@"
cmake --build "$build" --parallel "${BRAKMOR_JOBS:-$(nproc)}"
