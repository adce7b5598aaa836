/*
 * Fills the `hunterrank` and `quests_rewards` tables, runs the cache loaders and checks the
 * indexes they build. `Cache::tables` is cleared before each later load so the loader looks the
 * tables up again, and adding a table of the same name replaces its rows. A cell of the wrong
 * column type makes the loader throw `TypeError`, and a missing table leaves its index empty.
 */
#include <gtest/gtest.h>

#include "base/sdk/core/errors.h"
#include "domain/gamedata/cache_indexes.h"
#include "game_tables.h"
#include "support/console_capture.h"

namespace {

// Row ids run 1, 2, 3… in the order given.
void addRanks(GameTables& data, const std::vector<std::pair<std::int64_t, std::int64_t>>& capAndRank) {
  std::vector<std::vector<TdValue>> rows;
  std::int64_t id = 1;
  for (const auto& [cap, rank] : capAndRank) rows.push_back({I(id++), I(cap), I(rank)});
  data.add("hunterrank", {{"id", "INT"}, {"_CapFlag", "INT"}, {"_Rank", "INT"}}, rows);
}

void addRewards(GameTables& data, const std::vector<std::pair<std::int64_t, std::int64_t>>& idAndTable) {
  std::vector<std::vector<TdValue>> rows;
  for (const auto& [id, table] : idAndTable) rows.push_back({I(id), I(table)});
  data.add("quests_rewards", {{"id", "INT"}, {"_commonRewardTableId", "INT"}}, rows);
}

// `at()` throws when the table id has no key, so only ask for tables known to have ids. The ids
// come back in the set's own iteration order.
std::vector<std::int64_t> rewardIds(std::int64_t table) {
  const auto& set = cache::cacheQuestRewardTableRelatedQuestsIds.at(table);
  return {set.begin(), set.end()};
}

TEST(HunterRankIndex, RangesPerCapFlagInOrderOfFirstAppearance) {
  GameTables data;
  // Flag 2 appears first, with ranks 7, 3 and 12, giving 3 to 12. Flag 1 has only 1200, so its
  // minimum stays at the starting 999, and the console line lists flag 2 before flag 1.
  addRanks(data, {{2, 7}, {1, 1200}, {2, 3}, {2, 12}});
  ConsoleLines console;
  cache::loadHRData();
  ASSERT_EQ(cache::cacheHRData.size(), 2u);
  EXPECT_EQ(cache::cacheHRData.begin()->first, 2);
  EXPECT_EQ(cache::cacheHRData.at(2), (HunterRankRange{2, 3, 12}));
  // A flag whose only rank lies above the starting minimum keeps 999.
  EXPECT_EQ(cache::cacheHRData.at(1), (HunterRankRange{1, 999, 1200}));
  EXPECT_EQ(console.lines, std::vector<std::string>{"{2: 2 : 3 -> 12, 1: 1 : 999 -> 1200}"});
}

TEST(HunterRankIndex, ANewStartShowsOnlyTheNewDataAndBadCellsFail) {
  GameTables data;
  addRanks(data, {{1, 5}});
  cache::loadHRData();
  addRanks(data, {{3, 41}, {3, 100}});
  Cache::tables = {};  // a new start-up looks the tables up again
  cache::loadHRData();
  ASSERT_EQ(cache::cacheHRData.size(), 1u);
  EXPECT_EQ(cache::cacheHRData.at(3).toString(), "3 : 41 -> 100");

  // `_CapFlag` typed STR instead of INT is what makes the loader throw `TypeError`.
  data.add("hunterrank", {{"id", "INT"}, {"_CapFlag", "STR"}, {"_Rank", "INT"}}, {{I(1), S("1"), I(5)}});
  Cache::tables = {};
  EXPECT_THROW(cache::loadHRData(), TypeError);
  data.remove("hunterrank");
  Cache::tables = {};
  cache::loadHRData();
  EXPECT_TRUE(cache::cacheHRData.empty());
}

TEST(QuestRewardIndex, IdsPerRewardTableOnceInOrderSkippingIdsBelowOne) {
  GameTables data;
  // 101 for table 9 is kept once. The ids 0 and -4 are skipped, so table 8, whose only row has id
  // -4, gets no key.
  addRewards(data, {{101, 9}, {205, 9}, {101, 9}, {0, 9}, {-4, 8}, {300, 4}});
  cache::loadQuestRewards();
  EXPECT_EQ(rewardIds(9), (std::vector<std::int64_t>{101, 205}));
  EXPECT_EQ(rewardIds(4), std::vector<std::int64_t>{300});
  // A row with id 0 or below adds no key either.
  EXPECT_EQ(cache::cacheQuestRewardTableRelatedQuestsIds.count(8), 0u);
  EXPECT_EQ(cache::cacheQuestRewardTableRelatedQuestsIds.size(), 2u);

  addRewards(data, {{7, 1}});
  Cache::tables = {};
  cache::loadQuestRewards();
  ASSERT_EQ(cache::cacheQuestRewardTableRelatedQuestsIds.size(), 1u);
  EXPECT_EQ(rewardIds(1), std::vector<std::int64_t>{7});

  // A list-typed `_commonRewardTableId` column also throws, before any id is read.
  data.add("quests_rewards", {{"id", "INT"}, {"_commonRewardTableId", "[]INT"}}, {{I(0), L({9})}});
  Cache::tables = {};
  EXPECT_THROW(cache::loadQuestRewards(), TypeError);
}

}  // namespace
