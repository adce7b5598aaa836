// The weapon page's texts that come from the row's numbers and fixed codes: the type-specific
// lines (phial, shelling, kinsect level), and the bow's coating rows. Plain C++.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class WeaponTexts {
 public:
  // The phial of a switch axe: the phial's name, then " " and the value × 10 when the phial type
  // is above 1 (the types 0 and 1 carry no value).
  static std::string slashAxePhial(std::int64_t phialType, std::int64_t value);
  // "Lv" and the shelling level.
  static std::string shellingLevel(std::int64_t level);
  // "Lv%d" of the kinsect level + 1 (the data counts from 0).
  static std::string kinsectLevel(std::int64_t level);

  // Coating row l (0–7) of a bow reads data position d(l) of "_isLoadingBin", d = [0, 1, 2, 4, 3,
  // 5, 6, 7]: the shown rows 3 and 4 are the data's 4 and 3.
  static int coatingDataPosition(int row);
  // The eight rows' usable flags from the bow's list; a short list leaves the rest unusable.
  static std::array<bool, 8> coatingRows(const std::vector<std::int64_t>& loadable);
};
