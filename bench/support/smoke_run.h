// CI's brief run of every benchmark area (ollaro_bench_smoke sets OLLARO_BENCH_SMOKE=1): the areas
// shrink their inputs and rounds for it.
#pragma once

#include <cstdlib>
#include <string_view>

inline bool smokeRun() {
  const char* value = std::getenv("OLLARO_BENCH_SMOKE");
  return value != nullptr && std::string_view(value) == "1";
}

// The repetitions of a benchmark reported as aggregates over its runs: `full` in a measuring run,
// one in a smoke run, which only proves the benchmark still runs. Repetitions are fixed at
// registration, at static initialisation, when the environment is already set.
inline int repetitions(int full) {
  return smokeRun() ? 1 : full;
}
