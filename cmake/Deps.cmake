# The physics and navigation libraries. tools/deps/build.sh builds Bullet and Recast/Detour
# without fused multiply-adds into deps/<arch>/, so that amd64 and arm64 step the same
# simulation; without that prefix the system packages serve (arm64 replays then drift).
set(BRAKMOR_DEPS_PREFIX "" CACHE PATH
  "Prefix of the Bullet and Recast/Detour builds of tools/deps/build.sh (empty: the system packages)")

if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  set(brakmor_deps_arch amd64)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64|ARM64)$")
  set(brakmor_deps_arch arm64)
else()
  set(brakmor_deps_arch ${CMAKE_SYSTEM_PROCESSOR})
endif()

# Sets BRAKMOR_DEPS_USED when the prefix holds a finished build for this architecture.
set(BRAKMOR_DEPS_USED OFF)
set(brakmor_deps_fallback "using the system's Bullet and Recast/Detour")
if(BRAKMOR_DEPS_PREFIX)
  set(stamp ${BRAKMOR_DEPS_PREFIX}/deps.txt)
  if(NOT EXISTS ${stamp})
    message(WARNING "${BRAKMOR_DEPS_PREFIX} holds no finished build of tools/deps/build.sh "
      "${brakmor_deps_arch}: ${brakmor_deps_fallback}")
  else()
    file(STRINGS ${stamp} stamp_arch REGEX "^arch=")
    set(missing "")
    foreach(lib LinearMath BulletCollision BulletDynamics Recast Detour DetourCrowd DetourTileCache)
      if(NOT EXISTS ${BRAKMOR_DEPS_PREFIX}/lib/lib${lib}.a)
        list(APPEND missing lib${lib}.a)
      endif()
    endforeach()
    if(NOT stamp_arch STREQUAL "arch=${brakmor_deps_arch}")
      message(WARNING "${BRAKMOR_DEPS_PREFIX} was built for ${stamp_arch}, not ${brakmor_deps_arch}: "
        "${brakmor_deps_fallback}")
    elseif(missing)
      message(WARNING "${BRAKMOR_DEPS_PREFIX} lacks ${missing}: ${brakmor_deps_fallback}")
    else()
      set(BRAKMOR_DEPS_USED ON)
      message(STATUS "Bullet and Recast/Detour: built without fused multiply-adds, from ${BRAKMOR_DEPS_PREFIX}")
    endif()
  endif()
else()
  message(STATUS "Bullet and Recast/Detour: the system packages, whose arm64 builds fuse multiply-adds "
    "(tools/deps/build.sh and -DBRAKMOR_DEPS_PREFIX=deps/<arch> give builds without)")
endif()
# tools/arm64/determinism.sh reads this: replays must match only where both builds use ours.
set(BRAKMOR_DEPS_USED ${BRAKMOR_DEPS_USED} CACHE INTERNAL "Bullet and Recast/Detour come from BRAKMOR_DEPS_PREFIX")

# brakmor_deps_libraries(<out> <library>...): the static libraries of the prefix, in link order.
function(brakmor_deps_libraries out)
  set(paths "")
  foreach(lib IN LISTS ARGN)
    list(APPEND paths ${BRAKMOR_DEPS_PREFIX}/lib/lib${lib}.a)
  endforeach()
  set(${out} ${paths} PARENT_SCOPE)
endfunction()
