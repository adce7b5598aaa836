/*
 * Maps the five comparison kinds to names and symbols and evaluates them by index, where 0–4
 * follow CompType's order.
 */
#include "domain/filters/comp.h"

std::string toString(CompType type) {
  static constexpr std::array<const char*, 5> kNames = {"Less", "LessEq", "Eq", "GreaterEq", "Greater"};
  const auto index = static_cast<int>(type);
  // A value outside 0–4 (say 7) fails isValidIndex and prints "CompType.?" instead of indexing
  // past kNames.
  return std::string("CompType.") + (Comp::isValidIndex(index) ? kNames[index] : "?");
}

const std::array<const char*, 5>& Comp::symbols() {
  static constexpr std::array<const char*, 5> kSymbols = {"<", "<=", "=", ">=", ">"};
  return kSymbols;
}

bool Comp::compare(std::int64_t lhs, std::int64_t rhs, std::int64_t index) {
  switch (index) {
    case 0:
      return lhs < rhs;
    case 1:
      return lhs <= rhs;
    case 2:
      return lhs == rhs;
    case 3:
      return lhs >= rhs;
    case 4:
      return lhs > rhs;
    default:
      return false;
  }
}
