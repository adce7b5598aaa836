/*
 * Implements the shared weapon list behaviour on top of ChooseDelegate. The sub type name picks an
 * index into the per-type filter sets, and updateFilters copies that set into `filters`.
 * initFilters builds the sets before its own first updateFilters reads them. switchWeaponType
 * changes the name, stores the setting and re-filters. processor builds each row's search text
 * from the weapon's name, its skills and its id.
 */
#include "domain/wiki/lists/weapon_common_delegate.h"

#include <tuple>

#include "base/sdk/core/logger.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/weapon_type.h"
#include "domain/wiki/lists/row_order.h"

void WeaponCommonDelegate::initFilters() {
  filtersByType = buildWeaponFilterSets();
  updateFilters();
}

void WeaponCommonDelegate::updateFilters() {
  filters = filtersByType[static_cast<std::size_t>(subType())];
}

int WeaponCommonDelegate::subType() const {
  // No sub type name and a name that is no weapon type both fall back to index 0.
  if (!subTypeName) return 0;
  const std::optional<WeaponType> type = weaponTypeFromName(*subTypeName);
  return type ? weaponTypeIndex(*type) : 0;
}

std::string WeaponCommonDelegate::processor(const EntryRow& row, const ListDelegate& filtering) const {
  const DataTDRow& weapon = row.table();
  const std::int64_t id = row.id();
  // The type comes from the id, not from subTypeName. An id whose type index falls outside 0 to
  // kWeaponTypeCount − 1 gets no name text, but its skills and id are still added.
  const int type = weaponTypeIndexOfId(id);
  std::string text;
  if (type >= 0 && type < kWeaponTypeCount) {
    text =
        Local::getSearchableName([id, type](bool second) { return Local::getWeaponName(id, type, second); });
  }
  const TdValue* skills = weapon.getField("skill_id");
  const TdValue* levels = weapon.getField("_SkillLevel");
  const auto* skillIds = skills ? std::get_if<TdIntList>(skills) : nullptr;
  const auto* skillLevels = levels ? std::get_if<TdIntList>(levels) : nullptr;
  // Only the first four skill slots are read, and a 0 id marks an empty slot. A missing or shorter
  // level list just leaves out the number.
  for (std::size_t i = 0; skillIds && i < 4 && i < skillIds->size(); ++i) {
    if ((*skillIds)[i] == 0) continue;
    text += Local::getSearchableName((*skillIds)[i], &Local::getSkillName);
    if (skillLevels && i < skillLevels->size()) text += std::to_string((*skillLevels)[i]);
  }
  return text + std::to_string(id);
}

void WeaponCommonDelegate::organize(ListRows& rows) const {
  sortByIndexDescending(rows);
}

std::vector<ListHeaderButton> WeaponCommonDelegate::headerButtons() const {
  return {ListHeaderButton::spacer, ListHeaderButton::weaponType, ListHeaderButton::weaponTree,
          ListHeaderButton::filter, ListHeaderButton::star};
}

void WeaponCommonDelegate::switchWeaponType(int index) {
  // Out-of-range indexes, including the dialog's -1, return before anything is stored, logged or
  // notified.
  if (index < 0 || index >= kWeaponTypeCount) return;
  subTypeName = std::string(weaponTypeName(index));
  Logger::get("ListDelegate").finest("sub changed to: " + std::to_string(index));
  AppPersist::write("wiki_list_weapon_type", std::int64_t{index});
  updateFilters();
  notifyChanged();
}

std::optional<std::string> WeaponCommonDelegate::weaponTreeChosen(std::int64_t id) {
  jumpTo(id);
  return std::nullopt;
}
