#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need.
# Uses sudo when not root; skips what is present. --tests adds what the tests need, --clang
# the clang toolchain.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libbullet-dev librecast-dev libcurl4-openssl-dev nlohmann-json3-dev libglm-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
)
for option in "$@"; do
  case "$option" in
    --tests) packages+=(xvfb) ;;
    # The clang build and the fuzzers: compiler, sanitizer and libFuzzer runtimes, symbolizer.
    --clang) packages+=(clang-19 libclang-rt-19-dev llvm-19) ;;
    *) echo "setup: unknown option $option" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get -o DPkg::Lock::Timeout=900 update -qq
$sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
