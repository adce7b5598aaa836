/*
 * Derives what facility table rows show from their cells: exchange bonus and subtitle texts, grill
 * output lists and moriver tags. Parallel integer lists are read through intAt, which turns an
 * index past the end into an absent value instead of reading out of range.
 */
#include "domain/wiki/pages/facility_rows.h"

#include "domain/gamedata/cell_read.h"
#include "domain/gamedata/local.h"

std::optional<std::int64_t> intAt(const std::vector<std::int64_t>& list, std::size_t i) {
  if (i >= list.size()) return std::nullopt;
  return list[i];
}

std::optional<std::string> exchangeBonusText(const DataTDRow& barter, std::size_t slot) {
  const std::optional<std::int64_t> bonus = intAt(cellIntList(barter, "_BonusAddNum"), slot);
  // An out-of-range slot, a bonus of 0 and a negative bonus give nothing; a bonus of 3 gives
  // "(+3)".
  if (!bonus || *bonus <= 0) return std::nullopt;
  std::string text = "(+";
  text += std::to_string(*bonus);
  text += ')';
  return text;
}

std::optional<std::string> exchangeSubtitle(const DataTDRow& barter) {
  std::string name = Local::getEnvirontmentName(cellInt(barter, "_Environment"));
  if (name.empty()) return std::nullopt;
  return name;
}

GrillOutputs grillOutputs(const DataTDRow& grill) {
  GrillOutputs out;
  out.ids.push_back(kGrillFoodItem);
  out.counts.push_back(cellInt(grill, "_FoodNum"));
  out.rates.emplace_back(std::nullopt);
  const auto& items = cellIntList(grill, "reward_item_ids");
  const auto& counts = cellIntList(grill, "_RewardItemNum");
  const auto& rates = cellIntList(grill, "_RewardItemRate");
  // The item list sets the length. For example, items a, b with counts [2] and rates [50, 30] give
  // counts _FoodNum, 2, 0 and rates none, 50, 30.
  for (std::size_t i = 0; i < items.size(); ++i) {
    out.ids.push_back(items[i]);
    out.counts.push_back(intAt(counts, i).value_or(0));
    out.rates.push_back(intAt(rates, i));
  }
  return out;
}

std::string grillDrawText(const DataTDRow& grill) {
  std::string text = "x";
  text += std::to_string(cellInt(grill, "_RandomItemNum"));
  return text;
}

const char* moriverTableName(MoriverTable table) {
  switch (table) {
    case MoriverTable::sharing:
      return "moriversharingdata";
    case MoriverTable::require:
      return "moriverswoprequire";
    case MoriverTable::reward:
      return "moriverswopreward";
  }
  return "";
}

std::int64_t moriverTag(MoriverTable table, std::int64_t rowId) {
  // Relies on the enumerators being 0, 1 and 2, so reward row 7 gives 207.
  return rowId + 100 * static_cast<std::int64_t>(table);
}
