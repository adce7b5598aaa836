// The hunter ranks that belong to one hunter-rank cap flag.
#pragma once

#include <cstdint>
#include <string>

struct HunterRankRange {
  std::int64_t cap = 0;
  // The smallest rank of the flag. Starts at 999, not at the largest integer, so a flag whose
  // ranks all lie above 999 keeps 999.
  std::int64_t min = 999;
  std::int64_t max = 0;

  // "cap : min -> max", e.g. "2 : 41 -> 100".
  std::string toString() const {
    return std::to_string(cap) + " : " + std::to_string(min) + " -> " + std::to_string(max);
  }

  friend bool operator==(const HunterRankRange&, const HunterRankRange&) = default;
};
