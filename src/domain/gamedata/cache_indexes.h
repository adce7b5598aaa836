// Two small indexes built from the game tables at every cache start-up and read by detail pages:
// the hunter-rank range of each cap flag, and the quests and missions that hand out each common
// reward table. Members of the cache module beside the `Cache` class.
#pragma once

#include <cstdint>

#include <tsl/ordered_set.h>

#include "base/buildsim/records/id_map.h"
#include "domain/gamedata/hunter_rank_range.h"

using IdSet = tsl::ordered_set<std::int64_t, IdHash, std::equal_to<std::int64_t>,
                               std::allocator<std::int64_t>, std::vector<std::int64_t>>;

namespace cache {

// Cap flag → its range, in order of first appearance in "hunterrank".
extern IdMap<HunterRankRange> cacheHRData;
// Common reward table id → the ids of the "quests_rewards" rows naming it, in table order.
extern IdMap<IdSet> cacheQuestRewardTableRelatedQuestsIds;

// Refills cacheHRData from "hunterrank" and prints the whole index to the console. A cell of
// "_CapFlag" or "_Rank" that is not an integer raises TypeError.
void loadHRData();
// Refills cacheQuestRewardTableRelatedQuestsIds from "quests_rewards"; rows with an id of 0 or
// less are skipped. A "_commonRewardTableId" that is not an integer raises TypeError.
void loadQuestRewards();

}  // namespace cache
