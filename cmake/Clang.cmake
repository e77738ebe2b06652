# Clang's quirks against the system's headers, kept apart from the shared settings.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  return()
endif()

# libstdc++ 12's stable_sort calls its own deprecated get_temporary_buffer, and clang 18 and
# later report that from inside the system header. Only there: elsewhere the warning stays.
if(CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 18)
  include(CheckCXXSourceCompiles)
  check_cxx_source_compiles("
    #include <version>
    #if defined(_GLIBCXX_RELEASE) && _GLIBCXX_RELEASE < 13
    #error old libstdc++
    #endif
    int main() {}" BRAKMOR_STDLIB_QUIET_TEMPBUF)
  if(NOT BRAKMOR_STDLIB_QUIET_TEMPBUF)
    target_compile_options(brakmor_options INTERFACE -Wno-deprecated-declarations)
  endif()
endif()
