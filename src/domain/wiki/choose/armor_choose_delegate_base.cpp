/*
 * Lists the whole armour table for both kinds, searched by the localised armour search name and
 * ordered by "_Index" descending. The game kind's filters add a star filter to the slot, part and
 * rarity filters, which both kinds share. partOf() maps an armour id to its part for subclasses
 * that write into a build.
 */
#include "domain/wiki/choose/armor_choose_delegate_base.h"

#include "base/sdk/core/logger.h"
#include "domain/filters/equipment_filters.h"
#include "domain/filters/star_filter.h"
#include "domain/gamedata/armor_row.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/lists/row_order.h"

namespace {

constexpr std::string_view kArmorTable = "armordata";

}  // namespace

std::shared_ptr<DataEntryBase> ArmorChooseDelegateBase::handler() const {
  return Cache::hasEntryHandler(kArmorTable) ? Cache::getEntryHandler(kArmorTable) : nullptr;
}

ListRows ArmorChooseDelegateBase::data() const {
  return tableRows(kArmorTable);
}

std::string ArmorChooseDelegateBase::processor(const EntryRow& row, const ListDelegate&) const {
  return Local::getArmorSearchName(row.table());
}

void ArmorChooseDelegateBase::organize(ListRows& rows) const {
  sortByIndexDescending(rows);
}

void ArmorChooseDelegateBase::initFilters() {
  const auto slots = SlotsFilter::armor();
  const auto part = std::make_shared<ArmorPartFilter>();
  const auto rarity = RarityFilter::armor();
  filtersByMode[0] = {std::make_shared<StarFilter>(std::string(kArmorTable)), slots, part, rarity};
  filtersByMode[1] = {slots, part, rarity};
  updateFilters();
}

std::vector<ListHeaderButton> ArmorChooseDelegateBase::headerButtons() const {
  return {ListHeaderButton::spacer, ListHeaderButton::filter, ListHeaderButton::star};
}

std::optional<std::size_t> ArmorChooseDelegateBase::partOf(std::int64_t id) {
  const DataTDRow* row = Cache::getTableRowByIDSafely(kArmorTable, id);
  std::int64_t part = -1;
  try {
    // A missing row leaves part at -1, which the range check below reports.
    if (row) part = ArmorRow::armorType(*row);
  } catch (const std::exception& e) {
    Logger::get("Choosers").warning("armour " + std::to_string(id) + ": " + e.what());
  }
  // A value outside 0–4 is rejected even when it was read without error, and the caller then gets
  // no part.
  if (part < 0 || part > 4) {
    Logger::get("Choosers").warning("armour " + std::to_string(id) + " has no armour part");
    return std::nullopt;
  }
  return static_cast<std::size_t>(part);
}
