/*
 * Implements the rarity, slot, armour-part and skill-count filters. Each filter holds a plain
 * function pointer that reads one value from an EntryRow; the named constructors and changeType
 * pick among the accessors in the anonymous namespace, and apply hands that accessor to keepRows
 * together with a test on the filter's values. Rarity, part and skill count keep a row when its
 * value is among the chosen; slots compare three levels against three thresholds with one
 * comparator.
 */
#include "domain/filters/equipment_filters.h"

#include "domain/filters/comp.h"
#include "domain/gamedata/amulet_row.h"
#include "domain/gamedata/armor_row.h"
#include "domain/gamedata/armor_series_row.h"
#include "domain/gamedata/decor_row.h"
#include "domain/gamedata/item_row.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/otomo_row.h"
#include "domain/gamedata/talisman_row.h"
#include "domain/gamedata/user_talisman.h"
#include "domain/gamedata/weapon_row.h"

namespace {

std::int64_t armorRarityOf(const EntryRow& row) {
  return ArmorRow::rarity(row.table());
}
std::int64_t armorSeriesRarityOf(const EntryRow& row) {
  return ArmorSeriesRow::rarity(row.table());
}
std::int64_t weaponRarityOf(const EntryRow& row) {
  return WeaponRow::rarity(row.table());
}
std::int64_t amuletRarityOf(const EntryRow& row) {
  return AmuletRow::rarity(row.table());
}
// Reads the saved talisman's own rarity field rather than a table column.
std::int64_t savedTalismanRarityOf(const EntryRow& row) {
  return row.userTalisman().rarity;
}
std::int64_t decorRarityOf(const EntryRow& row) {
  return DecorRow::rarity(row.table());
}
std::int64_t itemRarityOf(const EntryRow& row) {
  return ItemRow::rarity(row.table());
}
std::int64_t otomoRarityOf(const EntryRow& row) {
  return OtomoRow::rarity(row.table());
}

// A missing or non-list slot column reads as no slots, which no slot test passes.
RowIntList slotCellList(StoredCell cell) {
  if (cell != nullptr) {
    if (const auto* list = std::get_if<TdIntList>(cell)) return RowIntList::ofRow(*list);
  }
  return RowIntList::made({});
}
RowIntList armorSlotsOf(const EntryRow& row) {
  return slotCellList(ArmorRow::slots(row.table()));
}
RowIntList weaponSlotsOf(const EntryRow& row) {
  return slotCellList(WeaponRow::slots(row.table()));
}
RowIntList savedTalismanSlotsOf(const EntryRow& row) {
  // Saved talisman slots come from TalismanRow::slots, not from a stored cell, so there is no
  // missing-column case here.
  return RowIntList::made(TalismanRow::slots(row.userTalisman()));
}

std::int64_t armorPartOf(const EntryRow& row) {
  return ArmorRow::armorType(row.table());
}

}  // namespace

// --- RarityFilter ---------------------------------------------------------------------------------

std::shared_ptr<RarityFilter> RarityFilter::armor() {
  // Each named constructor only binds an accessor; values start empty, so an enabled rarity filter
  // keeps no row until a rarity is chosen, because isChosen finds nothing.
  return std::make_shared<RarityFilter>(armorRarityOf);
}
std::shared_ptr<RarityFilter> RarityFilter::armorseries() {
  return std::make_shared<RarityFilter>(armorSeriesRarityOf);
}
std::shared_ptr<RarityFilter> RarityFilter::weapon() {
  return std::make_shared<RarityFilter>(weaponRarityOf);
}
std::shared_ptr<RarityFilter> RarityFilter::amulet() {
  return std::make_shared<RarityFilter>(amuletRarityOf);
}
std::shared_ptr<RarityFilter> RarityFilter::customamulet() {
  return std::make_shared<RarityFilter>(savedTalismanRarityOf);
}
std::shared_ptr<RarityFilter> RarityFilter::decor() {
  return std::make_shared<RarityFilter>(decorRarityOf);
}
std::shared_ptr<RarityFilter> RarityFilter::item() {
  return std::make_shared<RarityFilter>(itemRarityOf);
}
// Used for both otomo kinds; changeType maps otomoweapon and otomoarmor alike to otomoRarityOf.
std::shared_ptr<RarityFilter> RarityFilter::otomoweapon() {
  return std::make_shared<RarityFilter>(otomoRarityOf);
}

ListRows RarityFilter::apply(const ListRows& rows, const ListDelegateBase*) const {
  // keepRows turns a DataError or logic_error from the accessor into a dropped row rather than
  // failing the whole list.
  return keepRows(rows, [this](const EntryRow& row) { return isChosen(accessor(row)); });
}

std::string RarityFilter::showName() const {
  return Local::tr("loc_qyrn_filter_rarity", {.def = "稀有度"});
}

void RarityFilter::changeType(std::string_view type) {
  // Types are matched by exact string; "otomoarmor" has no named constructor and reaches
  // otomoRarityOf only through this mapping.
  if (type == "armor")
    accessor = armorRarityOf;
  else if (type == "armorseries")
    accessor = armorSeriesRarityOf;
  else if (type == "weapon")
    accessor = weaponRarityOf;
  else if (type == "amulet")
    accessor = amuletRarityOf;
  else if (type == "customamulet")
    accessor = savedTalismanRarityOf;
  else if (type == "decor")
    accessor = decorRarityOf;
  else if (type == "otomoweapon" || type == "otomoarmor")
    accessor = otomoRarityOf;
  else if (type == "item")
    accessor = itemRarityOf;
}

// --- SlotsFilter ----------------------------------------------------------------------------------

std::shared_ptr<SlotsFilter> SlotsFilter::armor() {
  return std::make_shared<SlotsFilter>(armorSlotsOf);
}
std::shared_ptr<SlotsFilter> SlotsFilter::weapon() {
  return std::make_shared<SlotsFilter>(weaponSlotsOf);
}
std::shared_ptr<SlotsFilter> SlotsFilter::customamulet() {
  return std::make_shared<SlotsFilter>(savedTalismanSlotsOf);
}

ListRows SlotsFilter::apply(const ListRows& rows, const ListDelegateBase*) const {
  // Needs values[0] plus values[1..3]; entries past the fourth are ignored.
  if (!hasValues(4)) return refuse("needs a comparator and three levels");
  // The stored comparator is shifted into Comp's indexes: stored 2 becomes 3 (>=), while a stored
  // 4 becomes 5 and is refused.
  const std::int64_t index = values[0] + 1;
  if (!Comp::isValidIndex(index)) return refuse("comparator out of range");
  return keepRows(rows, [this, index](const EntryRow& row) {
    const RowIntList levels = accessor(row);
    // Fewer than three levels, such as the empty list from a missing column, fails the row instead
    // of reading past the list.
    if (levels.size() < 3) return false;
    // Each slot k is tested against its own threshold values[k + 1]: [2, 1, 0, 0] keeps slots [2,
    // 1, 0] (2>=1, 1>=0, 0>=0) but not [0, 1, 0].
    for (std::size_t k = 0; k < 3; ++k) {
      if (!Comp::compare(levels.get()[k], values[k + 1], index)) return false;
    }
    return true;
  });
}

std::string SlotsFilter::showName() const {
  return Local::tr("loc_qyrn_filter_slots", {.def = "插槽等级"});
}

void SlotsFilter::changeType(std::string_view type) {
  if (type == "armor")
    accessor = armorSlotsOf;
  else if (type == "weapon")
    accessor = weaponSlotsOf;
  else if (type == "customamulet")
    accessor = savedTalismanSlotsOf;
}

// --- ArmorPartFilter ------------------------------------------------------------------------------

ArmorPartFilter::ArmorPartFilter() : accessor(armorPartOf) {}

ListRows ArmorPartFilter::apply(const ListRows& rows, const ListDelegateBase*) const {
  return keepRows(rows, [this](const EntryRow& row) { return isChosen(accessor(row)); });
}

std::string ArmorPartFilter::showName() const {
  return Local::tr("loc_qyrn_filter_armor_type", {.def = "防具类型"});
}

void ArmorPartFilter::changeType(std::string_view type) {
  // There is only one part accessor, so this can only restore it.
  if (type == "armor") accessor = armorPartOf;
}

// --- SkillNumFilter -------------------------------------------------------------------------------

std::shared_ptr<SkillNumFilter> SkillNumFilter::armor() {
  // Armour is the only table with a skill-count accessor.
  return std::make_shared<SkillNumFilter>(armorSkillCount);
}

std::int64_t SkillNumFilter::armorSkillCount(const EntryRow& row) {
  // A missing or non-list skill_id throws TypeError instead of counting as zero skills.
  const TdIntList* ids = intListCell(row.table().getField("skill_id"));
  if (ids == nullptr)
    throw TypeError("armour piece " + rowread::idText(row.table()) + " has no skill_id list");
  std::int64_t count = 0;
  // Counting stops at the first 0 or after five entries: [12, 40, 0, 7] counts 2, and seven
  // nonzero ids count 5.
  for (std::size_t i = 0; i < ids->size() && i < 5 && (*ids)[i] != 0; ++i) ++count;
  return count;
}

ListRows SkillNumFilter::apply(const ListRows& rows, const ListDelegateBase*) const {
  return keepRows(rows, [this](const EntryRow& row) { return isChosen(accessor(row)); });
}

std::string SkillNumFilter::showName() const {
  return Local::tr("loc_qyrn_filter_skill_num", {.def = "技能数量"});
}

void SkillNumFilter::changeType(std::string_view type) {
  // Any other type keeps the current accessor.
  if (type == "armor") accessor = armorSkillCount;
}
