// Comparisons of the threshold filters: a row's value against a chosen threshold, by one of five
// comparison kinds picked by index.
//
// Two kinds of filters store comparators: the slot filters keep 0–2 for "<=", "=", ">=" and
// compare with index = stored + 1; the weapon attack and affinity filters keep the index 0–4
// itself. Both conventions end here, as an index into `CompType`.
#pragma once

#include <array>
#include <cstdint>
#include <string>

enum class CompType : int { Less = 0, LessEq = 1, Eq = 2, GreaterEq = 3, Greater = 4 };

// "CompType." followed by the kind's name ("CompType.LessEq").
std::string toString(CompType type);

class Comp {
 public:
  // The editors' symbols in index order: "<", "<=", "=", ">=", ">".
  static const std::array<const char*, 5>& symbols();
  // True for 0–4, the indexes `compare` accepts.
  static bool isValidIndex(std::int64_t index) { return index >= 0 && index <= 4; }
  // lhs against rhs by comparison kind `index`. Callers check the index first (filters refuse
  // values whose comparator is out of range); an index outside 0–4 compares false.
  static bool compare(std::int64_t lhs, std::int64_t rhs, std::int64_t index);
};
