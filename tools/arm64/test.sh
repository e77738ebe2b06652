#!/usr/bin/env bash
# Runs the arm64 build's tests under qemu-user: tools/arm64/test.sh [build-dir] [extra ctest args...]
# Tests that need a display or GL (gpu), the backend peer (server) or an audio device
# (audio) stay on the host run.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$repo/build-arm64}
shift || true

start=$(date +%s)
status=0
ctest --test-dir "$build" --label-exclude 'gpu|server|audio|playthrough' --output-on-failure \
  --parallel "$(nproc)" --timeout 600 "$@" || status=$?
echo "arm64 tests under qemu took $(( $(date +%s) - start )) s"
exit $status
