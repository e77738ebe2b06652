# Cross build for 64-bit Arm Linux with Debian's cross compiler and the arm64 -dev packages
# installed beside the amd64 ones (multiarch). tools/arm64/setup.sh installs both.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(BRAKMOR_CROSS_TRIPLE aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${BRAKMOR_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${BRAKMOR_CROSS_TRIPLE}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${BRAKMOR_CROSS_TRIPLE})

# Arm64 libraries live in /usr/lib/aarch64-linux-gnu (multiarch) and the cross runtime in
# /usr/aarch64-linux-gnu. Searching from "/" with the architecture set above finds the
# arm64 copies and never the amd64 ones in /usr/lib/x86_64-linux-gnu.
set(CMAKE_FIND_ROOT_PATH /usr/${BRAKMOR_CROSS_TRIPLE} /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config must read the arm64 .pc files only.
find_program(BRAKMOR_CROSS_PKG_CONFIG ${BRAKMOR_CROSS_TRIPLE}-pkg-config)
if(BRAKMOR_CROSS_PKG_CONFIG)
  set(PKG_CONFIG_EXECUTABLE ${BRAKMOR_CROSS_PKG_CONFIG} CACHE FILEPATH "pkg-config for arm64")
endif()
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${BRAKMOR_CROSS_TRIPLE}/pkgconfig:/usr/share/pkgconfig)
unset(ENV{PKG_CONFIG_PATH})

# Test binaries (and gtest_discover_tests' listing step) run under user-mode emulation.
# The arm64 -dev packages bring libc6:arm64, whose loader matches the libc that the
# multiarch libraries are loaded with; the cross runtime's loader under
# /usr/aarch64-linux-gnu serves only when that is missing.
find_program(BRAKMOR_QEMU qemu-aarch64)
if(BRAKMOR_QEMU)
  if(EXISTS /lib/ld-linux-aarch64.so.1)
    set(brakmor_emulator ${BRAKMOR_QEMU})
  else()
    set(brakmor_emulator ${BRAKMOR_QEMU} -L /usr/${BRAKMOR_CROSS_TRIPLE})
  endif()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${brakmor_emulator} CACHE STRING "Runs arm64 binaries on the build machine")
endif()
