#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need, then builds Bullet
# and Recast/Detour without fused multiply-adds into deps/amd64 (tools/deps/build.sh; when their
# sources cannot be fetched the system packages serve). Uses sudo when not root; skips what is
# present. --tests adds what the tests need, --clang the clang toolchain.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libbullet-dev librecast-dev libcurl4-openssl-dev nlohmann-json3-dev libglm-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  curl xz-utils patch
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

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  $sudo apt-get -o DPkg::Lock::Timeout=900 update -qq
  $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
fi

# Debian 12's source packages, for apt-get source: tools/deps/build.sh falls back to it for
# Bullet when the direct download fails.
src_list=/etc/apt/sources.list.d/brakmor-src.sources
if [ ! -e "$src_list" ]; then
  if printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' 'Suites: bookworm' \
    'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' |
    $sudo tee "$src_list" >/dev/null && $sudo apt-get -o DPkg::Lock::Timeout=900 update -qq; then
    echo "setup: added Debian 12's source packages ($src_list)"
  else
    echo "setup: could not add $src_list; apt-get source stays unavailable" >&2
  fi
fi

status=0
"$(dirname "$0")/deps/build.sh" amd64 || status=$?
if [ $status -eq 3 ]; then
  echo "setup: building with the system's Bullet and Recast/Detour; amd64 and arm64 replays may differ" >&2
elif [ $status -ne 0 ]; then
  exit $status
fi
