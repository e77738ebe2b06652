#!/usr/bin/env bash
# Installs what the arm64 cross build needs: the aarch64 cross compiler, qemu-user to run
# arm64 binaries here, and the arm64 builds of the libraries beside the amd64 ones (multiarch);
# then builds Bullet and Recast/Detour without fused multiply-adds into deps/arm64
# (tools/deps/build.sh; when their sources cannot be fetched the system's arm64 packages serve).
# Safe to run again: it only installs and builds what is missing.
set -euo pipefail

SUDO=()
if [[ $(id -u) -ne 0 ]]; then SUDO=(sudo); fi
APT=("${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 -y)

# Host tools and the arm64 libraries; the header-only ones (glm, nlohmann-json) are
# architecture-independent and serve both builds.
HOST_PACKAGES=(crossbuild-essential-arm64 qemu-user cmake ninja-build pkgconf
  libglm-dev nlohmann-json3-dev curl xz-utils patch)
ARM64_PACKAGES=(libsdl2-dev libgles-dev libegl-dev libbullet-dev librecast-dev
  libcurl4-openssl-dev libstb-dev libopengl-dev libgtest-dev libgmock-dev libbenchmark-dev)

missing=()
for p in "${HOST_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
for p in "${ARM64_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p:arm64" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p:arm64")
done

# The physics and navigation libraries of ours, once the cross compiler is there.
build_deps() {
  local status=0
  "$repo/tools/deps/build.sh" arm64 || status=$?
  if [[ $status -eq 3 ]]; then
    echo "arm64 setup: building with the system's arm64 Bullet and Recast/Detour; replays may differ from amd64" >&2
    status=0
  fi
  return $status
}
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

if [[ ${#missing[@]} -eq 0 ]]; then
  echo "arm64 setup: everything is installed"
  build_deps
  exit
fi

added_arch=0
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  "${SUDO[@]}" dpkg --add-architecture arm64
  added_arch=1
fi

# The lists must know the arm64 packages; refresh them when the arch is new or they lack it.
if [[ $added_arch -eq 1 ]] || ! ls /var/lib/apt/lists/*binary-arm64_Packages* >/dev/null 2>&1; then
  "${APT[@]}" update
fi

echo "arm64 setup: installing ${missing[*]}"
if ! "${APT[@]}" install --no-install-recommends "${missing[@]}"; then
  # Stale lists can name versions the mirror no longer has; refresh once and retry.
  "${APT[@]}" update
  "${APT[@]}" install --no-install-recommends "${missing[@]}"
fi
build_deps
echo "arm64 setup: done"
