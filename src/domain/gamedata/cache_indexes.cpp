/*
 * Builds the two cache indexes by scanning whole tables through Cache::getTableRows. Hunter-rank
 * rows are grouped by cap flag into min and max ranges, and quest-reward rows are grouped by
 * reward table id. Both functions clear their map first, so running them again replaces the index
 * rather than merging into it.
 */
#include "domain/gamedata/cache_indexes.h"

#include <string>

#include "base/sdk/core/logger.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/cell_read.h"

namespace cache {

IdMap<HunterRankRange> cacheHRData;
IdMap<IdSet> cacheQuestRewardTableRelatedQuestsIds;

void loadHRData() {
  cacheHRData.clear();
  for (const DataTDRow* row : Cache::getTableRows("hunterrank")) {
    const std::int64_t cap = cellInt(*row, "_CapFlag");
    auto it = cacheHRData.find(cap);
    // The first row for a cap flag creates its range with fixed starting bounds; each row then
    // widens min and max with its rank.
    if (it == cacheHRData.end()) it = cacheHRData.insert({cap, HunterRankRange{cap, 999, 0}}).first;
    const std::int64_t rank = cellInt(*row, "_Rank");
    HunterRankRange& range = it.value();
    if (rank < range.min) range.min = rank;
    if (rank > range.max) range.max = rank;
  }
  // The index as a map text: {cap: range, cap: range}.
  std::string text = "{";
  bool first = true;
  for (const auto& [cap, range] : cacheHRData) {
    if (!first) text += ", ";
    first = false;
    text += std::to_string(cap) + ": " + range.toString();
  }
  consolePrint(text + "}");
}

void loadQuestRewards() {
  cacheQuestRewardTableRelatedQuestsIds.clear();
  for (const DataTDRow* row : Cache::getTableRows("quests_rewards")) {
    const std::int64_t table = cellInt(*row, "_commonRewardTableId");
    const std::int64_t id = rowIntId(*row);
    if (id <= 0) continue;
    // operator[] creates an empty set the first time a reward table id is met, and a repeated row
    // id under the same table is stored once.
    cacheQuestRewardTableRelatedQuestsIds[table].insert(id);
  }
}

}  // namespace cache
