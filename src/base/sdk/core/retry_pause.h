// The pause before trying again after failures in a row: the first pause, doubled with each
// further failure, never longer than the longest. One rule for every retry of the program, so
// that a failing service is never pressed harder by one part than by another.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>

inline std::chrono::milliseconds retryPause(int failures, std::chrono::milliseconds first,
                                            std::chrono::milliseconds longest) {
  const int doublings = std::clamp(failures - 1, 0, 16);
  return std::min<std::chrono::milliseconds>(first * (std::int64_t{1} << doublings), longest);
}
