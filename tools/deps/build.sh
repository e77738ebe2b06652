#!/usr/bin/env bash
# Builds the physics (Bullet) and navigation (Recast/Detour) libraries from Debian's sources as
# static libraries without fused multiply-add contraction, so that amd64 and arm64 step the same
# floating-point operations:   tools/deps/build.sh [amd64|arm64]   (default amd64)
# Installs into deps/<arch>/ at the repo root (BRAKMOR_DEPS_DIR replaces deps/), keeps the
# downloads in deps/src/, and does nothing when deps/<arch>/deps.txt records the same sources,
# compiler and options. BRAKMOR_JOBS caps the parallel jobs (default: every core).
# BRAKMOR_DEPS_POOL names another copy of Debian's pool (a mirror, or file:// for tests);
# apt-get source is tried for Bullet only when it is unset.
# Exit status: 0 built or up to date; 3 the sources could not be fetched (callers carry on with
# the system packages); 1 anything else, including a download whose checksum does not match.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
arch=${1:-amd64}
deps=${BRAKMOR_DEPS_DIR:-$repo/deps}
jobs=${BRAKMOR_JOBS:-$(nproc)}
pool=${BRAKMOR_DEPS_POOL:-http://deb.debian.org/debian/pool/main}
apt_source=1
[[ -z ${BRAKMOR_DEPS_POOL:-} ]] || apt_source=0

say() { echo "deps: $*" >&2; }

# Both architectures build the same versions with the same options; only the compiler differs.
bullet_version=3.24+dfsg-2
bullet_files=(
  "bullet_3.24+dfsg.orig.tar.xz 43c1edae2024ba18bb5d7bfd3bb2394b066a79151a29789504a2d8efcdc333d7"
  "bullet_3.24+dfsg-2.debian.tar.xz dc105d1eeaaaf9820e8e4eb355bbce15c3e5181ac48fa5403ec152c28eef08ae"
)
recast_version=1.6.0+dfsg-3
recast_files=(
  "recastnavigation_1.6.0+dfsg.orig.tar.gz d2f4a25e6e21d72f0cea4dd45152c790ffb312d7675582126602242102bdfec7"
  "recastnavigation_1.6.0+dfsg-3.debian.tar.xz 451cf5e1c772c2ecb6af085f662b14cfbd99611fd076b1907836d2cd18dffd30"
)
# Plain IEEE single precision and no SIMD: Bullet's headers pick no SSE or NEON path on Linux,
# and single precision is what the system package and our code use. Our patches make the
# inverse trigonometric functions of both libraries go through libm's double versions.
flags="-ffp-contract=off -fno-fast-math"
bullet_options=(-DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET3=OFF -DBUILD_EXTRAS=OFF
  -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF
  -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF
  -DBULLET2_MULTITHREADING=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF)
recast_options=(-DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF
  -DRECASTNAVIGATION_DT_POLYREF64=OFF -DRECASTNAVIGATION_DT_VIRTUAL_QUERYFILTER=OFF)
# What the engine links; each must exist after the install.
libraries=(LinearMath BulletCollision BulletDynamics Recast Detour DetourCrowd DetourTileCache)

case "$arch" in
  amd64)
    cc=gcc cxx=g++ objdump=objdump
    toolchain=(-DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++)
    # Fused forms on x86-64 (FMA3 and FMA4).
    fused='\sv?f(n)?m(add|sub)[a-z0-9]*\s'
    ;;
  arm64)
    cc=aarch64-linux-gnu-gcc cxx=aarch64-linux-gnu-g++ objdump=aarch64-linux-gnu-objdump
    toolchain=(-DCMAKE_TOOLCHAIN_FILE="$repo/cmake/toolchains/aarch64-linux-gnu.cmake")
    # Scalar fused forms and the vector multiply-accumulates.
    fused='\s(f(n)?m(add|sub)|fml[as])\s'
    ;;
  *) say "unknown architecture '$arch' (amd64 or arm64)"; exit 1 ;;
esac
for tool in "$cc" "$cxx" cmake ninja tar xz patch sha256sum; do
  command -v "$tool" >/dev/null || {
    say "$tool is missing (tools/setup.sh, and tools/arm64/setup.sh for arm64, install it)"
    exit 1
  }
done

prefix=$deps/$arch
patches=$repo/tools/deps/patches
stamp_text=$(printf '%s\n' "arch=$arch" "bullet=$bullet_version" "recast=$recast_version" \
  "patches=$(cat "$patches"/*.patch | sha256sum | cut -d' ' -f1)" \
  "compiler=$("$cxx" --version | head -n 1)" "flags=$flags" \
  "bullet_options=${bullet_options[*]}" "recast_options=${recast_options[*]}")
if [[ -f $prefix/deps.txt && $(cat "$prefix/deps.txt") == "$stamp_text" ]]; then
  say "$arch: up to date in $prefix"
  exit 0
fi

# Fetches one file into deps/src and checks it against its pinned sha256.
fetch() {
  local file=$1 sum=$2 url=$3 source_package=${4:-}
  local dest=$deps/src/$file
  mkdir -p "$deps/src"
  if [[ -f $dest ]] && [[ $(sha256sum "$dest" | cut -d' ' -f1) == "$sum" ]]; then return 0; fi
  rm -f "$dest" "$dest.part"
  if command -v curl >/dev/null &&
    curl -fsSL --retry 3 --connect-timeout 20 --max-time 900 -o "$dest.part" "$url/$file"; then
    mv "$dest.part" "$dest"
  elif [[ -n $source_package && $apt_source == 1 ]] && command -v apt-get >/dev/null &&
    (cd "$deps/src" && apt-get source --download-only -qq "$source_package" >/dev/null 2>&1) &&
    [[ -f $dest ]]; then
    :
  else
    rm -f "$dest.part"
    local tried=""
    [[ -z $source_package || $apt_source != 1 ]] || tried=" nor with apt-get source $source_package"
    say "cannot fetch $file from $url$tried"
    return 3
  fi
  local got
  got=$(sha256sum "$dest" | cut -d' ' -f1)
  if [[ $got != "$sum" ]]; then
    mv "$dest" "$dest.rejected"
    say "$file has sha256 $got, expected $sum: refused (kept as $dest.rejected)"
    return 1
  fi
}

# Unpacks a Debian source (original tarball, then the debian/ folder), applies the patches
# named in debian/patches/series in order, then ours (tools/deps/patches/<name>-*.patch).
unpack() {
  local name=$1 into=$2 orig=$3 debian=$4
  mkdir -p "$into"
  tar -xf "$deps/src/$orig" -C "$into" --strip-components=1
  tar -xf "$deps/src/$debian" -C "$into"
  local series=$into/debian/patches/series file options
  if [[ -f $series ]]; then
    while read -r file options; do
      [[ -n $file && $file != \#* ]] || continue
      patch -d "$into" -s -N --no-backup-if-mismatch ${options:--p1} <"$into/debian/patches/$file" ||
        { say "Debian's patch $file does not apply to $name"; return 1; }
    done <"$series"
  fi
  for file in "$patches/$name"-*.patch; do
    [[ -f $file ]] || continue
    patch -d "$into" -s -N --no-backup-if-mismatch -p1 <"$file" ||
      { say "$(basename "$file") does not apply to $name"; return 1; }
  done
}

# Configures, builds and installs one CMake project into the staging prefix.
build_one() {
  local name=$1 source=$2
  shift 2
  say "$arch: building $name"
  cmake -S "$source" -B "$work/build-$name" -G Ninja "${toolchain[@]}" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POSITION_INDEPENDENT_CODE=ON -DCMAKE_INSTALL_PREFIX="$staging" -DCMAKE_INSTALL_LIBDIR=lib \
    -DCMAKE_POLICY_VERSION_MINIMUM=3.5 -Wno-dev "$@" >"$work/$name-configure.log" 2>&1 ||
    { cat "$work/$name-configure.log" >&2; say "$arch: configuring $name failed"; return 1; }
  cmake --build "$work/build-$name" --parallel "$jobs" >"$work/$name-build.log" 2>&1 ||
    { tail -n 60 "$work/$name-build.log" >&2; say "$arch: building $name failed"; return 1; }
  cmake --install "$work/build-$name" >"$work/$name-install.log" 2>&1 ||
    { cat "$work/$name-install.log" >&2; say "$arch: installing $name failed"; return 1; }
}

start=$SECONDS
status=0
for entry in "${bullet_files[@]}"; do
  read -r file sum <<<"$entry"
  fetch "$file" "$sum" "$pool/b/bullet" "bullet=$bullet_version" || { status=$?; break; }
done
if [[ $status -eq 0 ]]; then
  for entry in "${recast_files[@]}"; do
    read -r file sum <<<"$entry"
    fetch "$file" "$sum" "$pool/r/recastnavigation" || { status=$?; break; }
  done
fi
if [[ $status -ne 0 ]]; then
  [[ $status -eq 3 ]] && say "the system's Bullet and Recast/Detour stay in use for $arch"
  exit "$status"
fi

# A half-built prefix is never left where CMake looks: build into a staging folder, then swap.
work=$deps/work-$arch
staging=$deps/$arch.new
rm -rf "$work" "$staging"
trap 'rm -rf "$work" "$staging"' EXIT
mkdir -p "$work"
unpack bullet "$work/bullet" "${bullet_files[0]%% *}" "${bullet_files[1]%% *}"
unpack recast "$work/recast" "${recast_files[0]%% *}" "${recast_files[1]%% *}"
build_one bullet "$work/bullet" "${bullet_options[@]}"
build_one recast "$work/recast" "${recast_options[@]}"

for lib in "${libraries[@]}"; do
  [[ -f $staging/lib/lib$lib.a ]] || { say "$arch: lib$lib.a was not installed"; exit 1; }
  # The point of these builds: not one fused multiply-add may remain.
  count=$("$objdump" -d "$staging/lib/lib$lib.a" | grep -cE "$fused" || true)
  [[ $count -eq 0 ]] || { say "$arch: lib$lib.a still holds $count fused multiply-adds"; exit 1; }
done

echo "$stamp_text" >"$staging/deps.txt"
rm -rf "$prefix"
mv "$staging" "$prefix"
say "$arch: Bullet $bullet_version and Recast/Detour $recast_version built into $prefix in $(( SECONDS - start )) s"
