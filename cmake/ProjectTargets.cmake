# Helpers shared by every target of the project.
#
# Precompiled headers are built once and reused: one of standard-library headers for the plain C++
# layers, one that adds Qt for the interface layers, and for the tests one of each that adds
# GoogleTest and nlohmann-json. Reusing a PCH needs identical compile flags, so every target goes
# through these functions instead of setting flags itself.
#
# Tests, the fuzz targets (which replay their seeds as tests here) and the build-time tools are
# compiled at -O1 in Release: they run a few seconds per build and spend their time in the libraries,
# which stay optimised like the program and the benchmarks.

# -fPIC last on every target: executables would otherwise get -fPIE and could not reuse the PCH.
set(OLLARO_WARNINGS -Wall -Wextra -Wno-unused-parameter -Winvalid-pch)
# GCC 12 at -O3 reports memcpy bounds beyond any object size, overlaps and pointer overflows inside
# the standard library's string insert, reached from plain `"text" + std::to_string(n)`: false
# positives of that compiler that no change of the calling code avoids for good. Out-of-bounds
# access stays covered by the sanitizer run and the fuzz targets.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND OLLARO_WARNINGS -Wno-stringop-overflow -Wno-restrict -Wno-array-bounds)
endif()
if(OLLARO_WARNINGS_AS_ERRORS)
  list(APPEND OLLARO_WARNINGS -Werror)
endif()
list(APPEND OLLARO_WARNINGS -fPIC)

function(ollaro_setup_pch)
  add_library(ollaro_pch_plain STATIC ${PROJECT_SOURCE_DIR}/cmake/pch_dummy.cpp)
  target_precompile_headers(ollaro_pch_plain PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch_plain.h)
  target_compile_options(ollaro_pch_plain PRIVATE ${OLLARO_WARNINGS})
  if(OLLARO_BUILD_APP)
    add_library(ollaro_pch_qt STATIC ${PROJECT_SOURCE_DIR}/cmake/pch_dummy.cpp)
    target_precompile_headers(ollaro_pch_qt PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch_qt.h)
    target_compile_options(ollaro_pch_qt PRIVATE ${OLLARO_WARNINGS})
    target_link_libraries(ollaro_pch_qt PRIVATE Qt6::Widgets Qt6::Network Qt6::Svg Qt6::Concurrent)
    # No `slots`/`signals` keyword macros: record fields of the plain layers are named `slots`
    # (talisman, gear and weapon slots) and must compile inside Qt code. Use Q_SLOTS/Q_SIGNALS.
    target_compile_definitions(ollaro_pch_qt PRIVATE QT_NO_SIGNALS_SLOTS_KEYWORDS ${OLLARO_QT_DEFINES})
  endif()
endfunction()

# The Qt PCHs are compiled with these module macros; every Qt target defines the same set so the PCH
# stays valid whatever subset of Qt it links.
set(OLLARO_QT_DEFINES QT_CORE_LIB QT_GUI_LIB QT_WIDGETS_LIB QT_NETWORK_LIB QT_SVG_LIB QT_CONCURRENT_LIB)
set(OLLARO_LIGHT_OPTIMISATION $<$<CONFIG:Release>:-O1>)

# The tests' precompiled headers (after GoogleTest is found).
function(ollaro_setup_test_pch)
  add_library(ollaro_pch_test_plain STATIC ${PROJECT_SOURCE_DIR}/cmake/pch_dummy.cpp)
  target_precompile_headers(ollaro_pch_test_plain PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch_test_plain.h)
  target_compile_options(ollaro_pch_test_plain PRIVATE ${OLLARO_WARNINGS} ${OLLARO_LIGHT_OPTIMISATION})
  target_link_libraries(ollaro_pch_test_plain PRIVATE GTest::gtest nlohmann_json::nlohmann_json)
  if(OLLARO_BUILD_APP)
    add_library(ollaro_pch_test_qt STATIC ${PROJECT_SOURCE_DIR}/cmake/pch_dummy.cpp)
    target_precompile_headers(ollaro_pch_test_qt PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch_test_qt.h)
    target_compile_options(ollaro_pch_test_qt PRIVATE ${OLLARO_WARNINGS} ${OLLARO_LIGHT_OPTIMISATION})
    target_link_libraries(ollaro_pch_test_qt PRIVATE GTest::gtest nlohmann_json::nlohmann_json Qt6::Widgets
                                                     Qt6::Network Qt6::Svg Qt6::Concurrent)
    target_compile_definitions(ollaro_pch_test_qt PRIVATE QT_NO_SIGNALS_SLOTS_KEYWORDS ${OLLARO_QT_DEFINES})
  endif()
endfunction()

# ollaro_plain(target): plain C++ target (no Qt header may be included).
function(ollaro_plain target)
  target_compile_options(${target} PRIVATE ${OLLARO_WARNINGS})
  target_precompile_headers(${target} REUSE_FROM ollaro_pch_plain)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()

# ollaro_qt(target [NO_MOC]): target that uses Qt; shares the Qt PCH. NO_MOC for a target that
# declares no Q_OBJECT class (tests, benchmarks, tools): its moc output would be an empty file that
# still costs a compile with the precompiled headers.
function(ollaro_qt target)
  cmake_parse_arguments(Q "NO_MOC" "" "" ${ARGN})
  target_compile_options(${target} PRIVATE ${OLLARO_WARNINGS})
  target_compile_definitions(${target} PRIVATE ${OLLARO_QT_DEFINES} QT_NO_SIGNALS_SLOTS_KEYWORDS)
  target_precompile_headers(${target} REUSE_FROM ollaro_pch_qt)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  # Each source whose header declares a Q_OBJECT class includes that header's moc code at its end
  # (`#include "moc_<name>.cpp"`), so the moc code compiles inside the source's unity batch, whose
  # headers are already parsed, instead of in one more translation unit per target. A class declared
  # in a header alone has its moc code included by the source that owns it. So the target's own moc
  # output file is left empty, and it compiles without loading the precompiled Qt headers.
  if(NOT Q_NO_MOC)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
                                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# ollaro_test(name SOURCES ... LIBS ... [QT] [LABELS ...] [COST n]): one GoogleTest executable
# registered with CTest. Every test runs headless (offscreen Qt platform) with a time-out, so a plain
# `ctest` works; LABELS lets `ctest -L` pick a group of tests; COST starts a slow one early.
function(ollaro_test name)
  cmake_parse_arguments(T "QT" "TIMEOUT;COST" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(T_QT)
    ollaro_qt(${name} NO_MOC)
    # Qt's test helpers stay out of the shared precompiled headers: their definitions name each
    # test's own folders, which differ from the headers' target.
    target_link_libraries(${name} PRIVATE Qt6::Test)
    set_property(TARGET ${name} PROPERTY PRECOMPILE_HEADERS_REUSE_FROM ollaro_pch_test_qt)
  else()
    ollaro_plain(${name})
    set_property(TARGET ${name} PROPERTY PRECOMPILE_HEADERS_REUSE_FROM ollaro_pch_test_plain)
  endif()
  target_compile_options(${name} PRIVATE ${OLLARO_LIGHT_OPTIMISATION})
  target_compile_definitions(${name} PRIVATE
    OLLARO_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}"
    OLLARO_BUILD_ROOT="${PROJECT_BINARY_DIR}"
    OLLARO_SOURCE_ROOT="${PROJECT_SOURCE_DIR}")
  set(properties TIMEOUT ${T_TIMEOUT} ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(T_LABELS)
    list(APPEND properties LABELS "${T_LABELS}")
  endif()
  if(T_COST)
    list(APPEND properties COST ${T_COST})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ${properties})
endfunction()

# ollaro_bench(name SOURCES ... LIBS ... [QT] [AREAS] [ARGS ...]): a Google Benchmark executable.
# CI runs its benchmarks once, briefly, as a smoke test (label "bench"); the figures are read by
# people, not checked. An executable of AREAS holds several areas' benchmarks, which
# ollaro_bench_area adds, each with a smoke test of its own.
function(ollaro_bench name)
  cmake_parse_arguments(B "QT;AREAS" "" "SOURCES;LIBS;ARGS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
  if(B_QT)
    ollaro_qt(${name} NO_MOC)
  else()
    ollaro_plain(${name})
  endif()
  target_compile_definitions(${name} PRIVATE OLLARO_BUILD_ROOT="${PROJECT_BINARY_DIR}"
                                             OLLARO_SOURCE_ROOT="${PROJECT_SOURCE_DIR}")
  if(NOT B_AREAS)
    ollaro_bench_smoke(bench_smoke.${name} ${name} ${B_ARGS})
  endif()
endfunction()

# ollaro_bench_area(executable area SOURCES ... [ARGS ...]): an area's benchmarks in a shared
# benchmark executable. Its smoke test, bench_smoke.<area>, runs only the benchmarks its sources
# register (BENCHMARK and BENCHMARK_CAPTURE lines): areas load different data sets, languages and
# settings into the process-wide caches, and each was written for a process of its own.
function(ollaro_bench_area executable area)
  cmake_parse_arguments(A "" "" "SOURCES;ARGS" ${ARGN})
  target_sources(${executable} PRIVATE ${A_SOURCES})
  set(names)
  foreach(source IN LISTS A_SOURCES)
    get_filename_component(path ${source} ABSOLUTE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
    file(STRINGS ${path} lines REGEX "^BENCHMARK(_CAPTURE)?\\(BM_")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "^BENCHMARK(_CAPTURE)?\\((BM_[A-Za-z0-9_]+)" found "${line}")
      if(found)
        list(APPEND names ${CMAKE_MATCH_2})
      endif()
    endforeach()
  endforeach()
  if(NOT names)
    message(FATAL_ERROR "bench area ${area}: no BENCHMARK line in ${A_SOURCES}")
  endif()
  list(REMOVE_DUPLICATES names)
  list(JOIN names "|" alternatives)
  ollaro_bench_smoke(bench_smoke.${area} ${executable} "--benchmark_filter=^(${alternatives})(/|$)" ${A_ARGS})
endfunction()

function(ollaro_bench_smoke test executable)
  if(OLLARO_BUILD_TESTS)
    add_test(NAME ${test} COMMAND $<TARGET_FILE:${executable}> --benchmark_min_time=0.01 ${ARGN})
    # A smoke run takes seconds where most tests take milliseconds, and the smoke tests come last:
    # without the times of an earlier run (a fresh tree), a parallel ctest would start them only
    # when little else is left to run beside them. A cost starts them first.
    set_tests_properties(${test} PROPERTIES LABELS bench TIMEOUT 300 COST 10
                         ENVIRONMENT "QT_QPA_PLATFORM=offscreen;OLLARO_BENCH_SMOKE=1")
  endif()
endfunction()
