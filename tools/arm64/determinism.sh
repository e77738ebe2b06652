#!/usr/bin/env bash
# Runs brakmor_digest from an amd64 build and an arm64 build (under qemu) and compares the
# digests: tools/arm64/determinism.sh [host-build-dir] [arm64-build-dir]
# Defaults: build and build-arm64 in the repo. Builds the target in both if needed.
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

# The emulator the arm64 build's tests use (its toolchain file chose it).
emulator=$(sed -n 's/^CMAKE_CROSSCOMPILING_EMULATOR:[A-Z]*=//p' "$arm_build/CMakeCache.txt")
IFS=';' read -r -a qemu <<<"${emulator:-qemu-aarch64}"

host_out=$("$host_bin")
arm_out=$("${qemu[@]}" "$arm_bin")
echo "amd64: $host_bin"
echo "$host_out"
echo "arm64: $arm_bin"
echo "$arm_out"

if [[ "$host_out" == "$arm_out" ]]; then
  echo "determinism: amd64 and arm64 digests match"
  exit 0
fi
echo "determinism: digests differ; first differing items (amd64 < > arm64):" >&2
diff <("$host_bin" --dump) <("${qemu[@]}" "$arm_bin" --dump) | head -n 20 >&2 || true
exit 1
