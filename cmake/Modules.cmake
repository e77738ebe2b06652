# Shared compile settings and the helpers that define the engine modules and the layers.

add_library(brakmor_options INTERFACE)
target_compile_options(brakmor_options INTERFACE -Wall -Wextra -Werror -Wno-missing-field-initializers
  # Same float results on every architecture: no fused multiply-add contraction.
  -ffp-contract=off -fsigned-char)
target_include_directories(brakmor_options INTERFACE ${PROJECT_SOURCE_DIR})
# GCC 12 at -O3 reports std::string concatenations as overlapping copies (a known false positive).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(brakmor_options INTERFACE -Wno-restrict)
endif()
target_compile_definitions(brakmor_options INTERFACE BRAKMOR_VERSION_CODE=${BRAKMOR_VERSION_CODE})
# Debug info, where there is any, is stored compressed: a third of the disk.
target_compile_options(brakmor_options INTERFACE $<$<CONFIG:Debug,RelWithDebInfo>:-gz>)
target_link_options(brakmor_options INTERFACE $<$<CONFIG:Debug,RelWithDebInfo>:-gz>)
if(BRAKMOR_SHARED_LIBS)
  set(BRAKMOR_LIBRARY_KIND SHARED)
  # Kinds register themselves when their library loads, so every library named is loaded.
  target_link_options(brakmor_options INTERFACE -Wl,--no-as-needed)
else()
  set(BRAKMOR_LIBRARY_KIND STATIC)
endif()
if(BRAKMOR_SANITIZE)
  target_compile_options(brakmor_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(brakmor_options INTERFACE -fsanitize=address,undefined)
endif()

# Libraries of ours link the libraries they use PUBLIC, so the link closure is CMake's own.
# Each also records its folder and the libraries its code may include (what it links, plus
# UPWARD ones, see below); tools/IncludeCheck.cmake reads that list back and fails on an
# include of a library that is not declared (the include_check test).
#
# brakmor_library(<target> DIR <folder> [DEPS <our libraries>...] [UPWARD <our libraries>...]
#                 [LIBS <external libraries>...])
# UPWARD names a library above this one that its code calls back into (the framework's game
# manager): declared, so the check accepts it, but not linked, because the link would close a
# cycle. Whatever links the upper library links this one, so executables get both.
function(brakmor_library target)
  cmake_parse_arguments(M "" "DIR" "DEPS;UPWARD;LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
  add_library(${target} ${BRAKMOR_LIBRARY_KIND} ${srcs} ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  target_link_libraries(${target} PUBLIC brakmor_options ${M_DEPS} ${M_LIBS})
  brakmor_declare(${target} DIR ${M_DIR} DEPS ${M_DEPS} ${M_UPWARD})
endfunction()

# Records a folder of ours and the libraries it may include, for the include check (also
# used for the executable's own folder).
function(brakmor_declare target)
  cmake_parse_arguments(M "" "DIR" "DEPS" ${ARGN})
  file(RELATIVE_PATH dir ${PROJECT_SOURCE_DIR} ${M_DIR})
  string(JOIN "," deps ${M_DEPS})
  set_property(GLOBAL APPEND PROPERTY BRAKMOR_DECLARATIONS "${target}|${dir}|${deps}")
  get_target_property(kind ${target} TYPE)
  if(kind MATCHES "^(STATIC|SHARED)_LIBRARY$")
    set_property(GLOBAL APPEND PROPERTY BRAKMOR_LIBRARIES ${target})
  endif()
endfunction()

# Writes what brakmor_declare recorded, one library a line: target|folder|dep,dep,...
function(brakmor_write_declarations file)
  get_property(lines GLOBAL PROPERTY BRAKMOR_DECLARATIONS)
  list(JOIN lines "\n" text)
  file(WRITE ${file} "${text}\n")
endfunction()

# The libraries a library links, directly or not (targets only).
function(brakmor_closure out)
  set(result "")
  set(queue ${ARGN})
  while(queue)
    list(POP_FRONT queue lib)
    if(lib IN_LIST result OR NOT TARGET ${lib})
      continue()
    endif()
    list(APPEND result ${lib})
    get_target_property(linked ${lib} INTERFACE_LINK_LIBRARIES)
    if(linked)
      list(APPEND queue ${linked})
    endif()
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# The libraries of the list that no other one of the list links. Linking only those keeps
# CMake from repeating a library (named before one that needs it), which whole-archive
# linking would turn into duplicate definitions.
function(brakmor_roots out)
  set(roots "")
  foreach(lib IN LISTS ARGN)
    set(needed FALSE)
    foreach(other IN LISTS ARGN)
      if(NOT other STREQUAL lib)
        brakmor_closure(below ${other})
        if(lib IN_LIST below)
          set(needed TRUE)
          break()
        endif()
      endif()
    endforeach()
    if(NOT needed)
      list(APPEND roots ${lib})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES roots)
  set(${out} ${roots} PARENT_SCOPE)
endfunction()

# Component kinds register themselves from static initialisers, so executables link every
# library of ours whole (otherwise the linker would drop kinds that only content names).
function(brakmor_link_whole target scope)
  brakmor_roots(roots ${ARGN})
  target_link_libraries(${target} ${scope} ${roots})
  if(BRAKMOR_SHARED_LIBS)
    return()
  endif()
  get_property(ours GLOBAL PROPERTY BRAKMOR_LIBRARIES)
  foreach(lib IN LISTS ARGN)
    if(TARGET ${lib})
      get_target_property(kind ${lib} TYPE)
      if(kind STREQUAL "STATIC_LIBRARY")
        list(APPEND ours ${lib})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES ours)
  string(JOIN "," whole WHOLE_ARCHIVE ${ours})
  set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE "${whole}")
endfunction()

# brakmor_engine_module(<name> [DEPS mod...] [LIBS lib...])
# One folder under engine/ = one static library engine_<name>; DEPS are module names.
function(brakmor_engine_module name)
  cmake_parse_arguments(M "" "" "DEPS;LIBS" ${ARGN})
  list(TRANSFORM M_DEPS PREPEND engine_)
  brakmor_library(engine_${name} DIR ${CMAKE_CURRENT_SOURCE_DIR} DEPS ${M_DEPS} LIBS ${M_LIBS})
  set_property(GLOBAL APPEND PROPERTY BRAKMOR_ENGINE_MODULES engine_${name})
endfunction()

# brakmor_framework_module([DEPS lib...] [UPWARD lib...] [LIBS lib...])
# One folder under framework/ (with its subfolders) = one static library korvane_<folder in
# lower case>; DEPS and UPWARD are library names (engine_<module>, korvane_<folder>).
function(brakmor_framework_module)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  string(TOLOWER ${folder} lower)
  brakmor_library(korvane_${lower} DIR ${CMAKE_CURRENT_SOURCE_DIR} ${ARGN})
  set_property(GLOBAL APPEND PROPERTY BRAKMOR_FRAMEWORK_MODULES korvane_${lower})
endfunction()

# brakmor_test(<name> SOURCES... [LIBS ...] [LABELS ...])
function(brakmor_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE brakmor_options GTest::gtest GTest::gtest_main)
  brakmor_link_whole(${name} PRIVATE ${T_LIBS})
  set(properties ENVIRONMENT "BRAKMOR_ASSETS=${PROJECT_SOURCE_DIR}/assets")
  if(T_LABELS)
    list(APPEND properties LABELS "${T_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()
