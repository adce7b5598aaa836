# The fuzz, tsan and asan presets build with clang-16 and link the sanitizers (and libFuzzer) from its
# runtime. When either is missing, one line says what to install instead of CMake's long
# compiler-check failure. The leading space keeps CMake from wrapping the line.
set(_fuzz_hint " The fuzz, tsan and asan presets need clang-16 and libclang-rt-16-dev: bash tools/install_deps.sh")
find_program(_fuzz_cxx NAMES ${CMAKE_CXX_COMPILER} NO_CACHE)
if(NOT _fuzz_cxx)
  message(FATAL_ERROR "${_fuzz_hint}")
endif()
execute_process(COMMAND ${_fuzz_cxx} -print-resource-dir OUTPUT_VARIABLE _fuzz_resources
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _fuzz_status)
file(GLOB _fuzz_runtime "${_fuzz_resources}/lib/*/libclang_rt.fuzzer*.a")
if(NOT _fuzz_status EQUAL 0 OR NOT _fuzz_runtime)
  message(FATAL_ERROR "${_fuzz_hint}")
endif()
