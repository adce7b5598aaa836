/*
 * Implements the per-weapon-type filters by comparing entries of each weapon row's own value list
 * with the chosen filter values. The shelling-type and phial filters share applyCodes, which turns
 * the chosen index into a code from a table and keeps rows whose entry 0 equals that code. The
 * level filters compare an entry directly, and the bow filter requires every chosen coating flag
 * to be 1. No apply here uses the delegate, and each showName gives a localised label with a
 * Chinese default.
 */
#include "domain/filters/weapon_type_filters.h"

#include <algorithm>

#include "domain/gamedata/local.h"
#include "domain/gamedata/weapon_row.h"

namespace {

// Entry `i` of the weapon type's own values; RangeError when the list is shorter.
std::int64_t specialAt(const EntryRow& row, std::size_t i) {
  return WeaponRow::special(row.table()).at(i);
}

// The comparison is done in signed arithmetic, so a negative choice fails instead of wrapping to a
// huge size_t: with size 3, index −1 and index 3 both give false and 0 to 2 give true.
bool inTable(std::int64_t index, std::size_t size) {
  return index >= 0 && index < static_cast<std::int64_t>(size);
}

}  // namespace

// --- WeaponCodeFilter ----------------------------------------------------------------------------

ListRows WeaponCodeFilter::applyCodes(const ListRows& rows, std::span<const std::int64_t> codes) const {
  if (!hasValues(1)) return refuse("nothing chosen");
  // The index comes from the query, so it is checked before indexing the table; for example,
  // gunlance choice 3 against the three shelling codes is refused.
  if (!inTable(values[0], codes.size())) return refuse("choice out of range");
  // After the check, values[0] lies in [0, size), so the cast to size_t cannot wrap.
  const std::int64_t code = codes[static_cast<std::size_t>(values[0])];
  // The code is captured by value, so the predicate does not refer back to the filter's values.
  return keepRows(rows, [code](const EntryRow& row) { return specialAt(row, 0) == code; });
}

// --- WeaponGunlanceTypeFilter ---------------------------------------------------------------------

ListRows WeaponGunlanceTypeFilter::apply(const ListRows& rows, const ListDelegateBase*) const {
  // Gunlance rows are matched on the table's stored shelling code, not on the chosen index itself.
  return applyCodes(rows, kShellTypes);
}

std::string WeaponGunlanceTypeFilter::showName() const {
  return Local::tr("loc_qyrn_shelling_type", {.def = "炮击类型"});
}

// --- WeaponGunlanceLevelFilter --------------------------------------------------------------------

ListRows WeaponGunlanceLevelFilter::apply(const ListRows& rows, const ListDelegateBase*) const {
  if (!hasValues(1)) return refuse("no shelling level chosen");
  // The chosen value is one less than the stored level: choice 0 keeps level-1 gunlances and
  // choice 7 keeps level 8.
  const std::int64_t level = values[0] + 1;
  // Entry 1 holds the shelling level, while entry 0 is the one that applyCodes compares with the
  // shelling code.
  return keepRows(rows, [level](const EntryRow& row) { return specialAt(row, 1) == level; });
}

std::string WeaponGunlanceLevelFilter::showName() const {
  return Local::tr("loc_qyrn_shelling_level", {.def = "炮击等级"});
}

// --- WeaponSlashAxePhialFilter --------------------------------------------------------------------

ListRows WeaponSlashAxePhialFilter::apply(const ListRows& rows, const ListDelegateBase*) const {
  // The phial codes are 0 to 5, so index and code coincide, but applyCodes still refuses a choice
  // of 6 or more.
  return applyCodes(rows, kPhialTypes);
}

std::string WeaponSlashAxePhialFilter::showName() const {
  return Local::tr("loc_qyrn_phial_type", {.def = "装备瓶"});
}

// --- WeaponChargeBladePhialFilter -----------------------------------------------------------------

ListRows WeaponChargeBladePhialFilter::apply(const ListRows& rows, const ListDelegateBase*) const {
  // With the two-entry table, any choice of 2 or more is refused by applyCodes.
  return applyCodes(rows, kPhialTypes);
}

std::string WeaponChargeBladePhialFilter::showName() const {
  return Local::tr("loc_qyrn_phial_type", {.def = "装备瓶"});
}

// --- WeaponInsectGlaiveLevelFilter ----------------------------------------------------------------

ListRows WeaponInsectGlaiveLevelFilter::apply(const ListRows& rows, const ListDelegateBase*) const {
  if (!hasValues(1)) return refuse("no kinsect level chosen");
  // Unlike the gunlance level, no offset and no range check are applied, and the stored kinsect
  // level is compared as it stands.
  const std::int64_t level = values[0];
  return keepRows(rows, [level](const EntryRow& row) { return specialAt(row, 0) == level; });
}

std::string WeaponInsectGlaiveLevelFilter::showName() const {
  return Local::tr("loc_qyrn_kinsect_level", {.def = "猎虫等级"});
}

// --- WeaponBowAmmoTypeFilter ----------------------------------------------------------------------

int WeaponBowAmmoTypeFilter::dataIndex(int displayIndex) {
  // Only display indexes 3 and 4 are swapped. Every other value passes through unchanged,
  // out-of-range ones included, so dataIndex(5) gives 5.
  if (displayIndex == 3) return 4;
  if (displayIndex == 4) return 3;
  return displayIndex;
}

ListRows WeaponBowAmmoTypeFilter::apply(const ListRows& rows, const ListDelegateBase*) const {
  // An empty selection returns the rows untouched, so no row's flag list is read at all.
  if (values.empty()) return rows;
  if (!allIndexesBelow(kCoatings)) return refuse("coating out of range");
  // Each data index once, however often the query names it.
  std::vector<std::size_t> wanted;
  // Removes duplicates by linear search over at most kCoatings entries; for example, values {3, 4,
  // 3} give wanted {4, 3}.
  for (std::int64_t v : values) {
    const auto data = static_cast<std::size_t>(dataIndex(static_cast<int>(v)));
    if (std::find(wanted.begin(), wanted.end(), data) == wanted.end()) wanted.push_back(data);
  }
  return keepRows(rows, [&wanted](const EntryRow& row) {
    // The flag list is fetched once per row and shared by every wanted index. all_of stops at the
    // first flag that is not exactly 1, so the selection acts as an AND.
    const RowIntList flags = WeaponRow::special(row.table());
    return std::all_of(wanted.begin(), wanted.end(), [&flags](std::size_t i) { return flags.at(i) == 1; });
  });
}

std::string WeaponBowAmmoTypeFilter::showName() const {
  return Local::tr("loc_qyrn_compatible_coatings", {.def = "可装填的瓶"});
}
