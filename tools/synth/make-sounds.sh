#!/bin/sh
# Builds brakmor-synth if needed and writes every sound to assets/sounds/.
# usage: tools/synth/make-sounds.sh [BUILD_DIR]   (default: $BRAKMOR_BUILD_DIR, else build/)
# BRAKMOR_SYNTH names the tool's binary when the build tree places it elsewhere.
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-${BRAKMOR_BUILD_DIR:-$root/build}}

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DBRAKMOR_TESTS=OFF -DBRAKMOR_BENCH=OFF
fi
cmake --build "$build" --target brakmor-synth

synth=${BRAKMOR_SYNTH:-$build/tools/synth/brakmor-synth}
if [ ! -x "$synth" ]; then
    echo "make-sounds: no brakmor-synth at $synth (set BRAKMOR_SYNTH)" >&2
    exit 1
fi
"$synth" --out "$root/assets/sounds"
