# Fuzz targets. Each target is one source defining LLVMFuzzerTestOneInput (and optionally
# LLVMFuzzerInitialize), with its seed corpus in corpus/ and the inputs that once broke it in
# repro/, both beside its CMakeLists.txt.
#
# Always built: <name>_replay, which feeds every file of both folders through the target once;
# ctest runs it, so seeds and reproducers guard every build. With BRAKMOR_FUZZ (clang only) the
# real libFuzzer executable <name> is built too; tools/fuzz.sh runs each for a bounded time.
option(BRAKMOR_FUZZ "Build the libFuzzer executables (clang)" OFF)
if(BRAKMOR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "BRAKMOR_FUZZ needs clang")
  endif()
  # Coverage for our own code; the sanitizers catch what a crash alone would not show.
  target_compile_options(brakmor_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(brakmor_options INTERFACE -fsanitize=address,undefined)
  # The list is written whole once configuring ends: each configure starts it afresh, and
  # the executables' paths are only known at generation.
  set_property(GLOBAL PROPERTY BRAKMOR_FUZZ_TARGETS "")
  function(brakmor_write_fuzz_targets)
    get_property(lines GLOBAL PROPERTY BRAKMOR_FUZZ_TARGETS)
    list(JOIN lines "\n" text)
    file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/fuzz-targets.txt CONTENT "${text}\n")
  endfunction()
  cmake_language(DEFER CALL brakmor_write_fuzz_targets)
endif()
add_custom_target(fuzz_all)

# brakmor_fuzz(<name> SOURCES ... [LIBS ...])
function(brakmor_fuzz name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  add_executable(${name}_replay ${F_SOURCES} ${PROJECT_SOURCE_DIR}/tests/fuzz/ReplayMain.cpp)
  target_link_libraries(${name}_replay PRIVATE brakmor_options)
  brakmor_link_whole(${name}_replay PRIVATE ${F_LIBS})
  add_test(NAME ${name}_inputs COMMAND ${name}_replay ${dir}/corpus ${dir}/repro)
  set_tests_properties(${name}_inputs PROPERTIES LABELS fuzz
    ENVIRONMENT "BRAKMOR_ASSETS=${PROJECT_SOURCE_DIR}/assets;SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
  if(BRAKMOR_FUZZ)
    add_executable(${name} ${F_SOURCES})
    target_link_libraries(${name} PRIVATE brakmor_options)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    brakmor_link_whole(${name} PRIVATE ${F_LIBS})
    add_dependencies(fuzz_all ${name})
    # Where tools/fuzz.sh finds the targets and their seeds.
    set_property(GLOBAL APPEND PROPERTY BRAKMOR_FUZZ_TARGETS "${name} $<TARGET_FILE:${name}> ${dir}")
  endif()
endfunction()
