// What both search benchmarks measure with: the smoke switch, elapsed milliseconds and the
// process's peak resident memory.
#pragma once

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>

using SteadyClock = std::chrono::steady_clock;

// CI's smoke run sets OLLARO_BENCH_SMOKE: searches are cut short.
inline bool smoke() {
  return std::getenv("OLLARO_BENCH_SMOKE") != nullptr;
}

inline double msSince(SteadyClock::time_point begin) {
  return std::chrono::duration<double, std::milli>(SteadyClock::now() - begin).count();
}

inline double peakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}
