// What one row of a facility table shows, worked out without a display: the exchange offer's
// bonus brackets and subtitle, the grill's outputs, and the tag numbers the trading pages give
// their rows (the numbers that links put after "?id=").
//
// Lists read side by side (items, counts, rates) may be shorter than each other in downloaded
// tables: a missing value reads as absent, never past a list.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/gamedata/cache.h"

// "(+n)" for an output slot whose "_BonusAddNum" is above 0, else none.
std::optional<std::string> exchangeBonusText(const DataTDRow& barter, std::size_t slot);
// The environment under which an offer holds, or none for "no environment" and for values
// outside the environment table.
std::optional<std::string> exchangeSubtitle(const DataTDRow& barter);

// The food every grill row yields before its random rewards.
inline constexpr std::int64_t kGrillFoodItem = 67108870;
struct GrillOutputs {
  std::vector<std::int64_t> ids;
  std::vector<std::int64_t> counts;
  // Percent chance by output; none for the food. Slots of item 0 stay in the lists (the item-mix
  // view skips them), so each rate stays beside its own item.
  std::vector<std::optional<std::int64_t>> rates;
};
GrillOutputs grillOutputs(const DataTDRow& grill);
// "x" + "_RandomItemNum".
std::string grillDrawText(const DataTDRow& grill);

// The three trading tables of the moriver page, in the page's order.
enum class MoriverTable { sharing, require, reward };
const char* moriverTableName(MoriverTable table);
// sharing: id; require: id + 100; reward: id + 200.
std::int64_t moriverTag(MoriverTable table, std::int64_t rowId);

// The value at `i`, or none past the end.
std::optional<std::int64_t> intAt(const std::vector<std::int64_t>& list, std::size_t i);
