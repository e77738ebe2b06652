# Shared compile settings and the helpers that define the engine modules and the layers.

add_library(brakmor_options INTERFACE)
target_compile_options(brakmor_options INTERFACE -Wall -Wextra -Werror -Wno-missing-field-initializers
  # Same float results on every architecture: no fused multiply-add contraction.
  -ffp-contract=off -fsigned-char)
target_include_directories(brakmor_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(brakmor_options INTERFACE BRAKMOR_VERSION_CODE=${BRAKMOR_VERSION_CODE})
if(BRAKMOR_SANITIZE)
  target_compile_options(brakmor_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(brakmor_options INTERFACE -fsanitize=address,undefined)
endif()

# Component kinds register themselves from static initialisers, so executables link each
# library of ours whole (otherwise the linker would drop kinds that only content names).
# Our libraries do not link each other: each records the libraries it needs in BRAKMOR_DEPS,
# and brakmor_link_whole links the closure into an executable, every library exactly once.
function(brakmor_set_deps lib)
  set_property(TARGET ${lib} PROPERTY BRAKMOR_DEPS ${ARGN})
endfunction()

function(brakmor_closure out)
  set(result "")
  set(queue ${ARGN})
  while(queue)
    list(POP_FRONT queue lib)
    if(lib IN_LIST result)
      continue()
    endif()
    if(NOT TARGET ${lib})
      message(WARNING "${lib} is named as a dependency but does not exist")
      continue()
    endif()
    list(APPEND result ${lib})
    get_property(deps TARGET ${lib} PROPERTY BRAKMOR_DEPS)
    list(APPEND queue ${deps})
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(brakmor_link_whole target scope)
  brakmor_closure(libs ${ARGN})
  foreach(lib IN LISTS libs)
    get_target_property(kind ${lib} TYPE)
    if(kind STREQUAL "INTERFACE_LIBRARY")
      target_link_libraries(${target} ${scope} ${lib})
    else()
      target_link_libraries(${target} ${scope} "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
    endif()
  endforeach()
endfunction()

# brakmor_engine_module(<name> [DEPS mod...] [LIBS lib...])
# One folder under engine/ = one static library engine_<name>.
function(brakmor_engine_module name)
  cmake_parse_arguments(M "" "" "DEPS;LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(engine_${name} STATIC ${srcs} ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  target_link_libraries(engine_${name} PUBLIC brakmor_options ${M_LIBS})
  list(TRANSFORM M_DEPS PREPEND engine_)
  brakmor_set_deps(engine_${name} ${M_DEPS})
  set_property(GLOBAL APPEND PROPERTY BRAKMOR_ENGINE_MODULES engine_${name})
  set_property(GLOBAL APPEND PROPERTY BRAKMOR_EXTERNAL_LIBS ${M_LIBS})
endfunction()

# brakmor_test(<name> SOURCES... [LIBS ...] [LABELS ...])
function(brakmor_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE brakmor_options GTest::gtest GTest::gtest_main)
  brakmor_link_whole(${name} PRIVATE ${T_LIBS})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${T_LABELS}" ENVIRONMENT "BRAKMOR_ASSETS=${PROJECT_SOURCE_DIR}/assets")
endfunction()
