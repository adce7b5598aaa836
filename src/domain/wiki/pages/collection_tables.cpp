/*
 * Serves the collection page's lookups from lazily built indexes held in one function-local
 * CollectionIndexes. The headers, counts and bonus indexes each build on first access; rateText
 * reads the cache on every call. reset replaces the whole state, and addReset registers reset with
 * the start-up's search cache resets, so later accesses rebuild from fresh tables.
 */
#include "domain/wiki/pages/collection_tables.h"

#include <optional>

#include "domain/gamedata/cache.h"
#include "domain/gamedata/cache_startup.h"
#include "domain/gamedata/cell_read.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/pages/facility_rows.h"

namespace {

// Counts and bonus use flags instead of emptiness, so an empty source table is not rescanned on
// every call.
struct CollectionIndexes {
  std::vector<std::string> headers;
  std::map<std::int64_t, std::map<std::int64_t, std::vector<std::int64_t>>> counts;
  bool countsBuilt = false;
  std::map<std::int64_t, std::array<std::vector<CollectionBonus>, CollectionTables::kTimesOfDay>> bonus;
  bool bonusBuilt = false;
};

CollectionIndexes& indexes() {
  static CollectionIndexes state;
  return state;
}

// The count table by "NumType" and "_Level"; a later row replaces an earlier one.
void buildCounts(CollectionIndexes& state) {
  for (const DataTDRow* row : Cache::getTableRows("collection_table_nums")) {
    state.counts[cellInt(*row, "NumType")][cellInt(*row, "_Level")] = cellIntList(*row, "_Data_Num");
  }
  state.countsBuilt = true;
}

// Every bonus row adds one reward to each of the five times of its outcome.
void buildBonus(CollectionIndexes& state) {
  for (const DataTDRow* row : Cache::getTableRows("collectionbonusitemdata")) {
    auto& byTime = state.bonus[cellInt(*row, "_TableType")];
    const auto& items = cellIntList(*row, "reward_item_ids");
    const auto& counts = cellIntList(*row, "_ItemNum");
    const auto& percents = cellIntList(*row, "_Probability");
    for (int t = 0; t < CollectionTables::kTimesOfDay; ++t) {
      const auto i = static_cast<std::size_t>(t);
      // Missing list positions read as 0, so short lists still add one entry per time of day and
      // the five vectors stay aligned by bonus row.
      byTime[i].push_back(
          {intAt(items, i).value_or(0), intAt(counts, i).value_or(0), intAt(percents, i).value_or(0)});
    }
  }
  state.bonusBuilt = true;
}

}  // namespace

const std::vector<std::string>& CollectionTables::headers() {
  CollectionIndexes& state = indexes();
  // Built only while empty, so translations resolve at the first call after each reset.
  if (state.headers.empty()) {
    state.headers = {Local::tr("loc_qyrn_daytime", {.def = "时间段"}), Local::getEnvirontmentName(1272023808),
                     Local::getEnvirontmentName(1961958400), Local::getEnvirontmentName(-1111779072)};
  }
  return state.headers;
}

std::string CollectionTables::timeOfDayName(int t) {
  static constexpr std::array<const char*, kTimesOfDay> kDefaults = {"深夜", "早晨", "白昼", "黄昏", "夜晚"};
  if (t < 0 || t >= kTimesOfDay) return {};
  // The key is the prefix plus the single digit t, so t = 2 gives a key ending in _0002; the
  // Chinese text is passed as the default.
  return Local::tr("RefEnvironment_0003_000" + std::to_string(t),
                   {.def = kDefaults[static_cast<std::size_t>(t)]});
}

std::string CollectionTables::countText(std::int64_t numType, std::int64_t level) {
  CollectionIndexes& state = indexes();
  if (!state.countsBuilt) buildCounts(state);
  const auto type = state.counts.find(numType);
  if (type == state.counts.end()) return "-";
  const auto entry = type->second.find(level);
  if (entry == type->second.end() || entry->second.empty()) return "-";
  const std::vector<std::int64_t>& values = entry->second;
  // Only the first and last values show: {1,2,3} gives "1~3" and {4} gives "4".
  if (values.size() == 1) return std::to_string(values.front());
  return std::to_string(values.front()) + "~" + std::to_string(values.back());
}

const std::vector<CollectionBonus>& CollectionTables::bonus(std::int64_t outcome, int t) {
  static const std::vector<CollectionBonus> kNone;
  CollectionIndexes& state = indexes();
  if (!state.bonusBuilt) buildBonus(state);
  const auto it = state.bonus.find(outcome);
  // An unknown outcome or an out-of-range t returns a shared static empty vector, so callers may
  // keep the reference.
  if (it == state.bonus.end() || t < 0 || t >= kTimesOfDay) return kNone;
  return it->second[static_cast<std::size_t>(t)];
}

std::string CollectionTables::rateText(int o, int stars) {
  const TableRows& rows = Cache::getTableRows("collection_table_bonus");
  // The row is picked by position, stars − 1. An o beyond the probability list also gives "-";
  // stars 2 with o 1 reads index 1 of the second row.
  if (stars < 1 || static_cast<std::size_t>(stars) > rows.size() || o < 0) return "-";
  const std::optional<std::int64_t> percent =
      intAt(cellIntList(*rows[static_cast<std::size_t>(stars - 1)], "_Data_Probability"),
            static_cast<std::size_t>(o));
  return percent ? std::to_string(*percent) + "%" : "-";
}

void CollectionTables::reset() {
  indexes() = CollectionIndexes();
}

void CollectionTables::addReset(CacheStartup& startup) {
  startup.searchCacheResets.emplace_back(&CollectionTables::reset);
}
