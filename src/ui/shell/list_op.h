// List operations shared by every page.
#pragma once

#include <cstdint>
#include <numeric>
#include <span>
#include <stdexcept>

class ListOp {
 public:
  // The sum of a non-empty list; an empty one throws std::invalid_argument (callers never pass
  // one).
  static std::int64_t sum(std::span<const std::int64_t> values) {
    if (values.empty()) throw std::invalid_argument("ListOp::sum of an empty list");
    return std::accumulate(values.begin(), values.end(), std::int64_t{0});
  }
};
