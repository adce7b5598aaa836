// Where an item comes from and what uses it, on a small fixture of related rows hung on the
// item's row as the relations would.
#include <gtest/gtest.h>

#include "domain/gamedata/cache.h"
#include "domain/gamedata/cache_indexes.h"
#include "domain/gamedata/game_tables.h"
#include "domain/wiki/pages/item_sources.h"

namespace {

// kResultTypes is passed to ItemSources::of as the three collection outcomes. Its first two values
// reappear as _TableType in the collection-bonus rows.
constexpr std::int64_t kItem = 100;
constexpr std::array<std::int64_t, 3> kResultTypes = {-701961600, 1271463808, -1012780992};

// The reward index is a global that one test fills, so it is emptied before and after each test.
// itemdata holds kItem with sell price 0, plus item 7.
class ItemSourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data.add("itemdata", {{"id", "INT"}, {"_SellPrice", "INT"}}, {{I(kItem), I(0)}, {I(7), I(5)}});
    cache::cacheQuestRewardTableRelatedQuestsIds = {};
  }
  void TearDown() override { cache::cacheQuestRewardTableRelatedQuestsIds = {}; }

  // Returns a mutable row so tests can write into its extMap directly.
  DataTDRow& item() { return Cache::getTableRowByID("itemdata", kItem); }
  // Loads `table` and hangs all its rows on the item under that name.
  void relate(const std::string& table, std::vector<TdColumn> columns,
              const std::vector<std::vector<TdValue>>& rows) {
    // Replaces any list already hung under this table name. The hung pointers refer to rows owned
    // by the cache.
    data.add(table, std::move(columns), rows);
    const TableRows& loaded = Cache::getTableRows(table);
    item().extMap()[table] = std::vector<DataTDRow*>(loaded.begin(), loaded.end());
  }
  // weaponType picks which weapon kind is listed in full. The gear test passes 13 for bows.
  ItemSources sources(int weaponType = 0) { return ItemSources::of(item(), kResultTypes, weaponType); }

  GameTables data;
};

TEST_F(ItemSourcesTest, AnItemWithoutRelationsShowsItsBasicDataAlone) {
  // With nothing in extMap, only the basic group is shown. Its price text turns 0 into "-".
  const ItemSources s = sources();
  for (std::size_t g = 0; g < kItemGroupCount; ++g)
    EXPECT_EQ(s.shown[g], g == static_cast<std::size_t>(ItemGroup::basic)) << g;
  EXPECT_EQ(ItemSources::priceText(0), "-");
  EXPECT_EQ(ItemSources::priceText(120), "120");
}

TEST_F(ItemSourcesTest, MixingPutsTheProductRowsFirst) {
  relate(
      "itemrecipe", {{"id", "INT"}, {"item_id", "INT"}, {"item_ids", "[]INT"}, {"_Num", "INT"}},
      {{I(1), I(7), L({kItem, 8}), I(1)}, {I(2), I(9), L({kItem}), I(2)}, {I(3), I(kItem), L({7, 8}), I(3)}});
  const ItemSources s = sources();
  ASSERT_TRUE(s.has(ItemGroup::mixing));
  ASSERT_EQ(s.mixing.size(), 3u);
  EXPECT_EQ(s.mixing[0].output, kItem);
  EXPECT_EQ(s.mixing[0].outputNum, 3);
  // Row 3's two inputs each count 1, because the table has no per-input amounts.
  EXPECT_EQ(s.mixing[0].inputNums, (std::vector<std::int64_t>{1, 1}));
  EXPECT_EQ(s.mixing[1].output, 7);
  EXPECT_EQ(s.mixing[2].output, 9);
}

TEST_F(ItemSourcesTest, SingleRowGroupsLinkTheirFirstRow) {
  // Each of these groups links only its first hung row. So the shop uses id 4, not 5, and the
  // three moriver tables give 3, 103 and 203 through moriverTag.
  relate("itemshopdata", {{"id", "INT"}, {"item_id", "INT"}}, {{I(4), I(kItem)}, {I(5), I(kItem)}});
  relate("moriversharingdata", {{"id", "INT"}, {"item_id", "INT"}}, {{I(3), I(kItem)}, {I(6), I(kItem)}});
  relate("moriverswoprequire", {{"id", "INT"}, {"item_id", "INT"}}, {{I(3), I(kItem)}});
  relate("moriverswopreward", {{"id", "INT"}, {"item_id", "INT"}}, {{I(3), I(kItem)}, {I(8), I(kItem)}});
  relate("supportshipdata", {{"id", "INT"}, {"item_id", "INT"}, {"_Category", "INT"}},
         {{I(11), I(kItem), I(1)}, {I(12), I(kItem), I(2)}});
  const ItemSources s = sources();
  EXPECT_EQ(s.shop.url, "app://enddrawer/shop_items?id=4");
  EXPECT_EQ(s.moriver[0].url, "app://enddrawer/moriver_items?id=3");
  EXPECT_EQ(s.moriver[1].url, "app://enddrawer/moriver_items?id=103");
  EXPECT_EQ(s.moriver[2].url, "app://enddrawer/moriver_items?id=203");
  EXPECT_EQ(s.supportShip.url, "app://enddrawer/support_ship?id=11");
  for (ItemGroup g : {ItemGroup::shop, ItemGroup::moriverSharing, ItemGroup::moriverRequests,
                      ItemGroup::moriverRewards, ItemGroup::supportShip})
    EXPECT_TRUE(s.has(g));
}

TEST_F(ItemSourcesTest, CollectionBonusLinksEncodeOutcomeAndTimeOfDay) {
  relate("collectionbonusitemdata",
         {{"id", "INT"},
          {"_TableType", "INT"},
          {"reward_item_ids", "[]INT"},
          {"_ItemNum", "[]INT"},
          {"_Probability", "[]INT"}},
         {{I(1), I(1271463808), L({1, 2, 3, kItem, 5}), L({1, 1, 1, 2, 1}), L({5, 5, 5, 30, 5})},
          {I(2), I(42), L({1, kItem}), L({1, 1}), L({5, 5})},
          {I(3), I(-701961600), L({1, 2, 3, 4, 5, kItem}), L({}), L({})}});
  const ItemSources s = sources();
  ASSERT_EQ(s.collectBonus.size(), 3u);
  EXPECT_EQ(s.collectBonus[0].url, "app://enddrawer/collect_items?id=1013");
  EXPECT_EQ(s.collectBonus[1].url, "app://enddrawer/collect_items?id=991");  // unknown outcome: 990 + g
  EXPECT_FALSE(s.collectBonus[2].timeNamed);                                 // position 5: no highlight
  EXPECT_EQ(s.collectBonus[2].url, "app://enddrawer/collect_items");
}

TEST_F(ItemSourcesTest, ExchangePanelsAreRunsOfOneNpcAtOneStage) {
  // The NPCs in table order are 10, 10, 4, 10, all at stage 1. So the runs are {1, 2}, {3} and
  // {4}. Unlike exchangeGroups, no NPC is left out here.
  relate("barterdata", {{"id", "INT"}, {"_NpcId", "INT"}, {"_Stage", "INT"}, {"request_item_id", "INT"}},
         {{I(1), I(10), I(1), I(kItem)},
          {I(2), I(10), I(1), I(kItem)},
          {I(3), I(4), I(1), I(kItem)},
          {I(4), I(10), I(1), I(kItem)}});
  const ItemSources s = sources();
  ASSERT_EQ(s.exchange.size(), 3u);
  EXPECT_EQ(s.exchange[0].rows.size(), 2u);
  EXPECT_EQ(s.exchange[1].npc, 4);  // NPC 4 is listed here
  EXPECT_EQ(s.exchange[2].rows.size(), 1u);
  // The row's link carries the barter row id 4.
  EXPECT_EQ(s.exchange[2].rows[0].url, "app://enddrawer/exchange_items?id=4");
}

TEST_F(ItemSourcesTest, MonsterMaterialsByMonsterThenBestChance) {
  relate("monster_rewards",
         {{"id", "INT"},
          {"mon_id", "INT"},
          {"item_id_lr", "INT"},
          {"_probabilityStory", "INT"},
          {"item_ids_hr", "[]INT"},
          {"_probabilityEx", "[]INT"}},
         {{I(1), I(2), I(kItem), I(10), L({kItem, 7}), L({20, 5})},
          {I(2), I(1), I(7), I(50), L({kItem}), L({5})},
          {I(3), I(2), I(kItem), I(40), L({}), L({})},
          {I(4), I(1), I(7), I(90), L({7, kItem}), L({90, 90})}});  // the item only second: not listed
  const ItemSources s = sources();
  ASSERT_TRUE(s.has(ItemGroup::monsterMaterials));
  ASSERT_EQ(s.monsterMaterials.size(), 3u);
  EXPECT_EQ(s.monsterMaterials[0].rewardId, 2);
  EXPECT_EQ(s.monsterMaterials[0].bands, (std::vector<int>{1}));
  EXPECT_EQ(s.monsterMaterials[1].rewardId, 3);  // 40 beats max(10, 20)
  EXPECT_EQ(s.monsterMaterials[1].bands, (std::vector<int>{0}));
  EXPECT_EQ(s.monsterMaterials[2].bands, (std::vector<int>{0, 1}));
}

// A reward that names the item at both ranks hangs on the item once per linking column: it is
// one material, listed once with both bands.
TEST_F(ItemSourcesTest, ARowHungTwiceIsOneSource) {
  relate("monster_rewards",
         {{"id", "INT"},
          {"mon_id", "INT"},
          {"item_id_lr", "INT"},
          {"_probabilityStory", "INT"},
          {"item_ids_hr", "[]INT"},
          {"_probabilityEx", "[]INT"}},
         {{I(1), I(2), I(kItem), I(30), L({kItem}), L({30})}});
  std::vector<DataTDRow*>& hung = item().extMap()["monster_rewards"];
  // Pushes the same pointer a second time, as a reward naming the item in both columns would be
  // hung.
  hung.push_back(hung.front());
  const ItemSources s = sources();
  ASSERT_EQ(s.monsterMaterials.size(), 1u);
  EXPECT_EQ(s.monsterMaterials[0].bands, (std::vector<int>{0, 1}));
}

TEST_F(ItemSourcesTest, QuestAndMissionRewardsThroughTheRewardIndex) {
  // Only ids with a missions row become rewards. Among these, ids with a quests row go to
  // questRewards and the rest to missionRewards.
  data.add("missions", {{"id", "INT"}}, {{I(501)}, {I(502)}, {I(503)}, {I(601)}, {I(602)}});
  data.add("quests", {{"id", "INT"}, {"_QuestSource", "INT"}},
           {{I(501), I(1)}, {I(502), I(2)}, {I(503), I(1)}, {I(504), I(1)}});
  data.add("activities_objectives", {{"id", "INT"}, {"activity_id", "INT"}, {"mission_id", "INT"}},
           {{I(1), I(77), I(601)}, {I(2), I(78), I(601)}});
  // Mission 601 gets two objectives, with activities 77 and 78. Mission 602 gets none.
  Cache::getTableRowByID("missions", 601).extMap()["activities_objectives"] = {
      &Cache::getTableRowByID("activities_objectives", 1),
      &Cache::getTableRowByID("activities_objectives", 2)};
  relate("common_rewards_data",
         {{"id", "INT"}, {"_tableId", "INT"}, {"_num", "INT"}, {"_probability", "INT"}},
         {{I(1), I(9), I(1), I(35)}, {I(2), I(8), I(2), I(35)}});
  // Reward tables map to quest and mission ids. Table 9 gives count 1 and table 8 gives count 2,
  // as _num in common_rewards_data.
  cache::cacheQuestRewardTableRelatedQuestsIds[9].insert(501);
  cache::cacheQuestRewardTableRelatedQuestsIds[9].insert(504);  // no "missions" row: skipped
  cache::cacheQuestRewardTableRelatedQuestsIds[9].insert(602);  // a mission without objectives
  cache::cacheQuestRewardTableRelatedQuestsIds[8].insert(502);
  cache::cacheQuestRewardTableRelatedQuestsIds[8].insert(503);
  cache::cacheQuestRewardTableRelatedQuestsIds[8].insert(601);
  const ItemSources s = sources();
  ASSERT_EQ(s.questRewards.size(), 3u);
  // Source 2 first; within source 1 the larger count first; one divider per source.
  EXPECT_EQ(s.questRewards[0].questId, 502);
  EXPECT_EQ(s.questRewards[1].questId, 503);
  EXPECT_EQ(s.questRewards[2].questId, 501);
  EXPECT_TRUE(s.questRewards[0].startsSource);
  EXPECT_TRUE(s.questRewards[1].startsSource);
  EXPECT_FALSE(s.questRewards[2].startsSource);
  ASSERT_EQ(s.missionRewards.size(), 1u);
  EXPECT_EQ(s.missionRewards[0].key, 77);  // the first objective's activity
  // A count of 1 prints only the percentage. Larger counts append " x" and the count.
  EXPECT_EQ(ItemSources::rateText(35, 1), "35%");
  EXPECT_EQ(ItemSources::rateText(35, 2), "35% x2");
}

TEST_F(ItemSourcesTest, GearNeedsAndTheWeaponsOfTheChosenType) {
  // Id 31 appears twice among the bow rows, once needing 3 and once needing 1. The first
  // occurrence supplies the weapon's need.
  relate("bowrecipe", {{"id", "INT"}, {"item_ids", "[]INT"}, {"_ItemNum", "[]INT"}},
         {{I(31), L({7, kItem}), L({1, 3})}, {I(31), L({kItem}), L({1})}, {I(32), L({kItem}), L({2})}});
  relate("armorrecipedata", {{"id", "INT"}, {"item_ids", "[]INT"}, {"_ItemNum", "[]INT"}},
         {{I(41), L({7}), L({1})}});
  relate("otomoequiprecipe",
         {{"id", "INT"}, {"_EquipCategory", "INT"}, {"item_ids", "[]INT"}, {"_ItemNum", "[]INT"}},
         {{I(51), I(0), L({kItem}), L({4})}, {I(52), I(1), L({kItem}), L({5})}});
  const ItemSources longSword = sources(0);
  EXPECT_TRUE(longSword.has(ItemGroup::weapons));
  // With type 0 the weapons group is still shown because bow rows are hung, but no weapon is
  // listed.
  EXPECT_TRUE(longSword.weapons.empty());
  // Slot 13 counts all three hung bow rows, including the repeated id 31.
  EXPECT_EQ(longSword.weaponCounts[13], 3);
  const ItemSources bow = sources(13);
  ASSERT_EQ(bow.weapons.size(), 2u);  // weapon 31 once
  EXPECT_EQ(bow.weapons[0].need, "x3");
  EXPECT_EQ(bow.weapons[0].table, "bow");
  ASSERT_EQ(bow.armour.size(), 1u);
  EXPECT_EQ(bow.armour[0].need, "");  // the recipe does not hold the item
  ASSERT_EQ(bow.companionGear.size(), 2u);
  // _EquipCategory 0 maps to otomoweapondata and 1 to otomoarmordata. Table order is kept.
  EXPECT_EQ(bow.companionGear[0].table, "otomoweapondata");
  EXPECT_EQ(bow.companionGear[1].table, "otomoarmordata");
  EXPECT_FALSE(bow.has(ItemGroup::talismans));
}

TEST_F(ItemSourcesTest, RelatedSkillsOnlyForTheTenItems) {
  // Only items with an entry in the fixed mapping return skills, and kItem has none.
  EXPECT_EQ(ItemSources::relatedSkills(67108951), (std::vector<std::int64_t>{16777312}));
  EXPECT_TRUE(ItemSources::relatedSkills(kItem).empty());
}

}  // namespace
