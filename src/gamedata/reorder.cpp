#include "gamedata/reorder.h"

std::int64_t Reorder::_calcSortID(std::int64_t a, std::int64_t b) {
  // Halving the exact integer sum keeps every value exact (a double would too, below 2^53, but
  // this needs no argument): an odd sum lies halfway and goes away from zero.
  const std::int64_t sum = a + b;
  const std::int64_t half = sum / 2;
  if (sum % 2 == 0) return half;
  return sum > 0 ? half + 1 : half - 1;
}
