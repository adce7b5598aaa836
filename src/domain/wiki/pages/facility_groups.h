// The collapse groups of the support-ship and exchange pages: runs of rows in table order, a new
// group at each change of category (support ship) or trader (exchange). Nothing is sorted, so a
// category or trader that comes back later in the table gets a second group with the same key.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "domain/gamedata/cache.h"

struct FacilityGroup {
  std::int64_t number = 0;  // the category or the trader
  std::string title;
  // The stored collapse flag. Support-ship category n and trader n share one on purpose.
  std::string key;
  std::vector<const DataTDRow*> rows;
};

// "build_group_with_exchange_items_" + number.
std::string facilityGroupKey(std::int64_t number);

// Runs of "_Category", titled with the category's name (its number when it has none).
std::vector<FacilityGroup> supportShipGroups(const TableRows& rows);

// The trader whose offers the exchange page leaves out.
inline constexpr std::int64_t kHiddenTrader = 4;
// Runs of "_NpcId" without the hidden trader's rows, titled "<stage of the first row> - <trader>".
std::vector<FacilityGroup> exchangeGroups(const TableRows& rows);
