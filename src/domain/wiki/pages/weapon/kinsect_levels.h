// What the kinsect page reads at the chosen level and from its recipe rows: the five per-level
// values, the kinsect it derives from and those that derive from it. Plain C++.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class DataTDRow;

class KinsectLevels {
 public:
  // The per-level lists, in the order the page shows them.
  static constexpr std::string_view kColumns[] = {"_PowderLevel", "_Attack", "_MoveSpeed",
                                                  "_StaminaRecoverySpeed", "_RecoveryValue"};
  // Entry `level` (0–9) of the list in `column` as decimal text; "-" when the list is missing or
  // shorter (the downloaded data may hold fewer levels).
  static std::string valueAt(const DataTDRow& kinsect, std::string_view column, std::int64_t level);
  // "prev_id" of the kinsect's first recipe row; 0 without a recipe row or a parent.
  static std::int64_t parentId(const DataTDRow& kinsect);
  // The ids of the recipe rows, in table order, whose "prev_id" is `kinsectId`.
  static std::vector<std::int64_t> childIds(std::int64_t kinsectId);
};
