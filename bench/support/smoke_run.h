// CI's brief run of every benchmark area (ollaro_bench_smoke sets OLLARO_BENCH_SMOKE=1): the areas
// shrink their inputs and rounds for it.
#pragma once

#include <cstdlib>
#include <string_view>

inline bool smokeRun() {
  const char* value = std::getenv("OLLARO_BENCH_SMOKE");
  return value != nullptr && std::string_view(value) == "1";
}
