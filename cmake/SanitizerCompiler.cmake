# The fuzz, tsan and asan presets build with clang-16 and link the sanitizers (and libFuzzer) from its
# runtime. When either is missing, one line says what to install instead of CMake's long
# compiler-check failure. The leading space keeps CMake from wrapping the line.
set(_clang_hint " The fuzz, tsan and asan presets need clang-16 and libclang-rt-16-dev: bash tools/install_deps.sh")
find_program(_clang_cxx NAMES ${CMAKE_CXX_COMPILER} NO_CACHE)
if(NOT _clang_cxx)
  message(FATAL_ERROR "${_clang_hint}")
endif()
execute_process(COMMAND ${_clang_cxx} -print-resource-dir OUTPUT_VARIABLE _clang_resources
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _clang_status)
file(GLOB _clang_runtime "${_clang_resources}/lib/*/libclang_rt.fuzzer*.a")
if(NOT _clang_status EQUAL 0 OR NOT _clang_runtime)
  message(FATAL_ERROR "${_clang_hint}")
endif()
