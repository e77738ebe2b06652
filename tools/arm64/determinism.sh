#!/usr/bin/env bash
# Runs brakmor_digest from an amd64 build and an arm64 build (under qemu) and compares the
# digests, then replays the recorded wins of tests/data/recordings with both executables and
# compares their reports: tools/arm64/determinism.sh [host-build-dir] [arm64-build-dir]
# Defaults: build and build-arm64 in the repo. Builds the targets in both if needed.
# A replay difference fails when both builds link the Bullet and Recast/Detour of
# tools/deps/build.sh (built without fused multiply-adds); with the system's libraries it is
# only shown. BRAKMOR_STRICT_REPLAYS=1 or 0 decides instead.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
host_build=${1:-$repo/build}
arm_build=${2:-$repo/build-arm64}

find_digest() {
  local log
  log=$(cmake --build "$1" --target brakmor_digest 2>&1) || { echo "$log" >&2; return 1; }
  find "$1" -type f -name brakmor_digest -perm -u+x | head -n 1
}
host_bin=$(find_digest "$host_build")
arm_bin=$(find_digest "$arm_build")
[[ -n $host_bin && -n $arm_bin ]] || { echo "determinism: brakmor_digest not found" >&2; exit 1; }

# Two trees of one architecture would match trivially: check the ELF machine fields.
machine() { od -An -t x2 -j 18 -N 2 "$1" | tr -d ' '; }
[[ $(machine "$host_bin") == 003e ]] || { echo "determinism: $host_bin is not an amd64 binary" >&2; exit 1; }
[[ $(machine "$arm_bin") == 00b7 ]] || { echo "determinism: $arm_bin is not an arm64 binary" >&2; exit 1; }

# Which physics and navigation libraries each build links (CMake records it).
deps_of() {
  if grep -qx 'BRAKMOR_DEPS_USED:INTERNAL=ON' "$1/CMakeCache.txt" 2>/dev/null; then
    local prefix
    prefix=$(sed -n 's/^BRAKMOR_DEPS_PREFIX:[A-Z]*=//p' "$1/CMakeCache.txt")
    # Versions, patches and options, without the architecture and its compiler.
    local recipe
    recipe=$(grep -E '^(bullet|recast|patches|flags|bullet_options|recast_options)=' "$prefix/deps.txt" 2>/dev/null |
      sha256sum | cut -c1-12)
    echo "ours ($(grep -E '^(bullet|recast)=' "$prefix/deps.txt" 2>/dev/null | tr '\n' ' ')recipe $recipe)"
  else
    echo system
  fi
}
host_deps=$(deps_of "$host_build")
arm_deps=$(deps_of "$arm_build")
echo "physics and navigation libraries: amd64 $host_deps, arm64 $arm_deps"
strict=0
[[ $host_deps == ours* && $host_deps == "$arm_deps" ]] && strict=1
strict=${BRAKMOR_STRICT_REPLAYS:-$strict}

# The emulator the arm64 build's tests use (its toolchain file chose it).
emulator=$(sed -n 's/^CMAKE_CROSSCOMPILING_EMULATOR:[A-Z]*=//p' "$arm_build/CMakeCache.txt")
IFS=';' read -r -a qemu <<<"${emulator:-qemu-aarch64}"

host_out=$("$host_bin")
arm_out=$("${qemu[@]}" "$arm_bin")
echo "amd64: $host_bin"
echo "$host_out"
echo "arm64: $arm_bin"
echo "$arm_out"

if [[ "$host_out" != "$arm_out" ]]; then
  echo "determinism: digests differ; first differing items (amd64 < > arm64):" >&2
  diff <("$host_bin" --dump) <("${qemu[@]}" "$arm_bin" --dump) | head -n 20 >&2 || true
  exit 1
fi
echo "determinism: amd64 and arm64 digests match"

# The recorded wins: the same touches must play the same game on both.
find_game() {
  local log
  log=$(cmake --build "$1" --target brakmor 2>&1) || { echo "$log" >&2; return 1; }
  find "$1" -type f -name brakmor -perm -u+x | head -n 1
}
host_game=$(find_game "$host_build")
arm_game=$(find_game "$arm_build")
[[ -n $host_game && -n $arm_game ]] || { echo "determinism: brakmor not found" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
# Every replay runs at once (the emulated ones are slow), then the reports are compared.
pids=()
for recording in "$repo"/tests/data/recordings/level*.rec; do
  level=$(basename "$recording" .rec)
  level=${level#level}
  # The run goes on a little past the last touch (the finger lifted after the win).
  frames=$(( $(awk '!/^#/ && NF { f = $1 } END { print f }' "$recording") + 25 ))
  for arch in amd64 arm64; do
    mkdir -p "$work/$arch-$level"
    if [[ $arch == amd64 ]]; then run=("$host_game"); else run=("${qemu[@]}" "$arm_game"); fi
    (SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "${run[@]}" --headless --data-dir "$work/$arch-$level" \
      --level "$level" --fixed-dt 0.02 --frames "$frames" --input "$recording" \
      --report "$work/$arch-$level.json" 2>"$work/$arch-$level.err" || echo failed >"$work/$arch-$level.failed") &
    pids+=($!)
  done
done
wait "${pids[@]}"
for recording in "$repo"/tests/data/recordings/level*.rec; do
  level=$(basename "$recording" .rec)
  level=${level#level}
  for arch in amd64 arm64; do
    if [[ -e $work/$arch-$level.failed ]]; then
      echo "determinism: the $arch replay of level $level failed:" >&2
      cat "$work/$arch-$level.err" >&2
      status=1
      continue 2
    fi
  done
  # With a fixed delta even the report's seconds are simulated: the whole report must match.
  if diff "$work/amd64-$level.json" "$work/arm64-$level.json" >&2; then
    echo "determinism: level $level replay reports match ($(grep -oE '"(state|worldDigest)": *"[0-9a-z]*"' \
      "$work/amd64-$level.json" | tr '\n' ' ' | sed 's/ $//'))"
  elif [[ $strict == 1 ]]; then
    echo "determinism: level $level replay reports differ (amd64 < > arm64)" >&2
    status=1
  else
    # Debian's arm64 builds of the physics and navigation libraries fuse multiply-adds, so
    # bodies drift apart by rounding within seconds; only the builds of tools/deps/build.sh
    # match. Without them on both sides a difference is shown, not failed.
    echo "determinism: level $level replay reports differ (amd64 < > arm64): expected with these" \
      "physics and navigation libraries (BRAKMOR_STRICT_REPLAYS=1 fails on it)" >&2
  fi
  grep -q '"state": *"won"' "$work/amd64-$level.json" ||
    { echo "determinism: the amd64 replay of level $level did not end won" >&2; status=1; }
done
exit $status
