#!/usr/bin/env bash
# Cross-builds the project for arm64: tools/arm64/build.sh [build-dir] [extra cmake args...]
# The build folder defaults to build-arm64 in the repo; benchmarks are off unless
# -DBRAKMOR_BENCH=ON is given. Test binaries are listed under qemu at build time, so
# run tools/arm64/setup.sh first.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$repo/build-arm64}
shift || true

cmake -S "$repo" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/toolchains/aarch64-linux-gnu.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBRAKMOR_BENCH=OFF \
  "$@"
cmake --build "$build" --parallel "$(nproc)"
