#include "domain/gamedata/reorder.h"

std::int64_t Reorder::_calcSortID(std::int64_t a, std::int64_t b) {
  // The halves are added rather than the values, so no sum can overflow whatever ids a synced list
  // holds; the remainders tell whether the exact sum was odd, and then it lies halfway and goes
  // away from zero.
  const std::int64_t half = a / 2 + b / 2;
  const std::int64_t rest = a % 2 + b % 2;  // −2 to 2
  if (rest % 2 == 0) return half + rest / 2;
  const bool positive = half > 0 || (half == 0 && rest > 0);
  if (rest > 0) return positive ? half + 1 : half;
  return positive ? half : half - 1;
}
