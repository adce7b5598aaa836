/*
 * Splits support-ship and exchange rows into groups of consecutive rows that share a category or
 * trader. groupFor opens a group when the number changes and hands it back, so the caller titles
 * it once. The caller then adds every row, the first included, to the last group.
 */
#include "domain/wiki/pages/facility_groups.h"

#include "domain/gamedata/cell_read.h"
#include "domain/gamedata/local.h"

namespace {

// Appends `row` to the last group while `number` stays the same, else opens a new group.
FacilityGroup* groupFor(std::vector<FacilityGroup>& groups, std::int64_t number) {
  if (groups.empty() || groups.back().number != number) {
    FacilityGroup group;
    group.number = number;
    group.key = facilityGroupKey(number);
    groups.push_back(std::move(group));
    return &groups.back();
  }
  // Null tells the caller the run goes on and its title is already set.
  return nullptr;
}

}  // namespace

std::string facilityGroupKey(std::int64_t number) {
  return "build_group_with_exchange_items_" + std::to_string(number);
}

std::vector<FacilityGroup> supportShipGroups(const TableRows& rows) {
  std::vector<FacilityGroup> groups;
  for (const DataTDRow* row : rows) {
    const std::int64_t category = cellInt(*row, "_Category");
    if (FacilityGroup* opened = groupFor(groups, category)) {
      opened->title = Local::getSupportShipCategoryName(category);
      if (opened->title.empty()) opened->title = std::to_string(category);
    }
    groups.back().rows.push_back(row);
  }
  return groups;
}

std::vector<FacilityGroup> exchangeGroups(const TableRows& rows) {
  std::vector<FacilityGroup> groups;
  for (const DataTDRow* row : rows) {
    const std::int64_t trader = cellInt(*row, "_NpcId");
    // These rows are skipped before grouping, so rows of one trader on both sides of hidden rows
    // fall into a single group.
    if (trader == kHiddenTrader) continue;
    if (FacilityGroup* opened = groupFor(groups, trader)) {
      opened->title = Local::getMapName(cellInt(*row, "_Stage")) + " - " + Local::getNPCName(trader);
    }
    groups.back().rows.push_back(row);
  }
  return groups;
}
