// The numbers of the weapon page's sharpness table and the suffix of its gauge caption, from the
// one sharpness calculation the gauge draws. Plain C++.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class DataTDRow;

class SharpnessCells {
 public:
  // The hits per colour, red first, at handicraft `level` with the row's added sharpness; a colour
  // cut off the top shows 0. RangeError for a row whose lists are too short (see WeaponRow).
  static std::array<std::int64_t, 7> at(const DataTDRow& weapon, std::int64_t level);
  // "+" and level × 10, or nothing at level 0 ("+30" at level 3).
  static std::string captionSuffix(std::int64_t level);
};
