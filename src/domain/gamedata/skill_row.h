// Typed accessors of skills ("skillcommondata" rows). A skill's related "skilldata" rows, one per
// level, carry "_SkillLv" in ascending order.
#pragma once

#include <cstdint>
#include <string>

#include "domain/gamedata/asset_image_ref.h"
#include "domain/gamedata/row_values.h"

class SkillRow {
 public:
  // "_skillCategory": the skill's category number.
  static StoredCell groupId(const DataTDRow& row);
  // The skill's localised name, by the row's id.
  static std::string name(const DataTDRow& row);
  // "img_icon_misc/img_icon_misc_" + "_SkillIconType", untinted.
  static AssetImageRef icon(const DataTDRow& row);
  // The number of related "skilldata" rows.
  static std::int64_t levelActivateNum(const DataTDRow& row);
  // 5 for categories 1 and 2 (integer equality: a category stored as text is neither), otherwise
  // the number of related "skilldata" rows.
  static std::int64_t levelCapMin(const DataTDRow& row);
  static std::int64_t levelCapMax(const DataTDRow& row);
  // "_SkillLv" of the last related row; RangeError for a skill without levels.
  static StoredCell levelCapLastLevel(const DataTDRow& row);
  // The number of leading related rows whose "_SkillLv" is at most n; the walk stops at the first
  // level above n.
  static std::int64_t getActivateSkillLevelIndex(const DataTDRow& row, std::int64_t n);
  // "_SkillLv" of the last of those leading rows; 0 when there is none.
  static std::int64_t getActivateSkillLevel(const DataTDRow& row, std::int64_t n);
  // 0 for k = 0 without reading; otherwise the integer "_SkillLv" of related row k − 1
  // (RangeError beyond the rows).
  static std::int64_t getActivateSkillShowLevel(const DataTDRow& row, std::int64_t k);
};
