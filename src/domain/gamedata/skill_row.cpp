/*
 * Reads skill table rows. Simple fields come straight from the skill row, while level queries walk
 * the related level rows in their stored order. Every level number is the "_SkillLv" of a related
 * row. leadingLevels answers both the index query and the level query in one pass, so the two
 * always agree for the same n.
 */
#include "domain/gamedata/skill_row.h"

#include <utility>
#include <variant>

#include "base/sdk/core/errors.h"
#include "domain/gamedata/cell_read.h"
#include "domain/gamedata/local.h"

namespace {

constexpr std::string_view kSkillLevels = "skilldata";

// The leading-level walk: (count, level) of the leading related rows whose level is at most n.
std::pair<std::int64_t, std::int64_t> leadingLevels(const DataTDRow& row, std::int64_t n) {
  std::int64_t count = 0;
  std::int64_t level = 0;
  for (const DataTDRow* levelRow : rowread::related(row, kSkillLevels)) {
    const TdValue* cell = levelRow->getField("_SkillLv");
    if (cell != nullptr) {
      // A floating-point level above n ends the walk before the integer read, so such a row never
      // raises.
      if (const auto* d = std::get_if<double>(cell); d != nullptr && static_cast<double>(n) < *d) break;
    }
    // An integer level, or a number that n reaches but that is not a whole level: the read raises.
    const std::int64_t value = cellInt(*levelRow, "_SkillLv");
    // The walk stops at the first level above n instead of skipping it; for example, levels 1, 2,
    // 4 with n = 3 give count 2 and level 2.
    if (n < value) break;
    ++count;
    level = value;
  }
  return {count, level};
}

}  // namespace

StoredCell SkillRow::groupId(const DataTDRow& row) {
  return rowread::stored(row, "_skillCategory");
}

std::string SkillRow::name(const DataTDRow& row) {
  return Local::getSkillName(rowIntId(row));
}

AssetImageRef SkillRow::icon(const DataTDRow& row) {
  return {"img_icon_misc/img_icon_misc_" + rowread::assetNamePart(row, "_SkillIconType"), {}};
}

std::int64_t SkillRow::levelActivateNum(const DataTDRow& row) {
  return static_cast<std::int64_t>(rowread::related(row, kSkillLevels).size());
}

std::int64_t SkillRow::levelCapMin(const DataTDRow& row) {
  const TdValue* category = row.getField("_skillCategory");
  if (category != nullptr) {
    if (const auto* v = std::get_if<std::int64_t>(category); v != nullptr && (*v == 1 || *v == 2)) return 5;
  }
  return levelActivateNum(row);
}

std::int64_t SkillRow::levelCapMax(const DataTDRow& row) {
  return levelCapMin(row);
}

StoredCell SkillRow::levelCapLastLevel(const DataTDRow& row) {
  const auto& levels = rowread::related(row, kSkillLevels);
  // Checked before back(), which needs a list that is not empty.
  if (levels.empty()) throw RangeError("skill " + rowread::idText(row) + " has no levels");
  return levels.back()->getField("_SkillLv");
}

std::int64_t SkillRow::getActivateSkillLevelIndex(const DataTDRow& row, std::int64_t n) {
  return leadingLevels(row, n).first;
}

std::int64_t SkillRow::getActivateSkillLevel(const DataTDRow& row, std::int64_t n) {
  return leadingLevels(row, n).second;
}

std::int64_t SkillRow::getActivateSkillShowLevel(const DataTDRow& row, std::int64_t k) {
  // Returning before any row is read gives 0 even for a skill without levels.
  if (k == 0) return 0;
  const auto& levels = rowread::related(row, kSkillLevels);
  if (k < 0 || static_cast<std::size_t>(k) > levels.size()) {
    throw RangeError("skill " + rowread::idText(row) + " has no level row " + std::to_string(k));
  }
  // Row number k is index k - 1, so k = 1 reads the first related row.
  return cellInt(*levels[static_cast<std::size_t>(k - 1)], "_SkillLv");
}
