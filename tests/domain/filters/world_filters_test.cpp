// Item, monster, quest and mission filters over small tables.
#include <gtest/gtest.h>

#include "domain/filters/filter_fixture.h"
#include "domain/filters/item_filters.h"
#include "domain/filters/monster_filters.h"
#include "domain/filters/source_filters.h"

namespace {

TEST(WorldFilters, ItemTypeAndMixingProducts) {
  GameTables tables;
  DataTD& items = tables.add("itemdata", {{"id", "INT"}, {"_TextType", "INT"}},
                             {{I(1), I(4)}, {I(2), I(1)}, {I(3), I(4)}});
  DataTD& recipes = tables.add("itemrecipe", {{"id", "INT"}, {"item_id", "INT"}}, {{I(100), I(1)}});
  addRelation(items, "itemrecipe");
  // Item 1 is the recipe's product, item 2 only its ingredient; item 3 takes part in none.
  link(rowById(items, 1), "itemrecipe", rowById(recipes, 100));
  link(rowById(items, 2), "itemrecipe", rowById(recipes, 100));
  const ListRows rows = rowsOf(items);

  ItemTypeFilter type;
  EXPECT_EQ(ItemTypeFilter::types().size(), 13U);
  // Value v keeps _TextType v + 1 here: 3 keeps items 1 and 3, and 0 keeps item 2.
  EXPECT_EQ(kept(type, {3}, rows), (Ids{1, 3}));
  EXPECT_EQ(kept(type, {0}, rows), (Ids{2}));

  ItemMixFilter mix;
  // The recipe's item_id names item 1, so 0 keeps that product alone, and 1 keeps item 3, which
  // has no recipe link. Item 2 is linked to the recipe without being its product.
  EXPECT_EQ(kept(mix, {0}, rows), (Ids{1}));
  EXPECT_EQ(kept(mix, {1}, rows), (Ids{3}));
  EXPECT_EQ(kept(mix, {2}, rows), (Ids{}));
}

TEST(WorldFilters, MonsterSizeSpeciesAndPacks) {
  constexpr std::int64_t kBase = 83886080;
  GameTables tables;
  DataTD& monsters = tables.add("monsters", {{"id", "INT"}, {"dlc", "INT"}},
                                {{I(kBase + 999 * 100), I(0)},
                                 {I(kBase + 1000 * 100), I(1)},
                                 {I(kBase + 4999 * 100 + 99), I(0)},
                                 {I(kBase + 5000 * 100), I(0)},
                                 {I(kBase + 5299 * 100), I(1)},
                                 {I(kBase + 5300 * 100), I(0)},
                                 {I(kBase - 1), I(0)}});
  const ListRows rows = rowsOf(monsters);
  MonsterSizeFilter size;
  // Size follows the hundreds part of id − kBase. Below 1000 is size 0, as is an id under kBase,
  // 1000 to 4999 is size 1, 5000 to 5299 is size 2, and 5300 up is size 3. kBase + 4999 * 100 + 99
  // stays in size 1.
  EXPECT_EQ(kept(size, {0}, rows), (Ids{kBase + 99900, kBase - 1}));
  EXPECT_EQ(kept(size, {1}, rows), (Ids{kBase + 100000, kBase + 499999}));
  EXPECT_EQ(kept(size, {2}, rows), (Ids{kBase + 500000, kBase + 529900}));
  EXPECT_EQ(kept(size, {3}, rows), (Ids{kBase + 530000}));

  DataTD& enemies =
      tables.add("enemydata", {{"id", "INT"}, {"_Species", "INT"}}, {{I(1), I(4)}, {I(2), I(9)}});
  addRelation(monsters, "enemydata");
  link(rowById(monsters, kBase + 99900), "enemydata", rowById(enemies, 1));
  link(rowById(monsters, kBase + 99900), "enemydata", rowById(enemies, 2));  // only the first counts
  link(rowById(monsters, kBase + 100000), "enemydata", rowById(enemies, 2));
  MonsterRaceFilter race;
  // Species is read from the first linked enemydata row only. The first monster's second link,
  // species 9, is ignored, so 9 keeps only the second monster.
  EXPECT_EQ(kept(race, {4}, rows), (Ids{kBase + 99900}));
  EXPECT_EQ(kept(race, {9}, rows), (Ids{kBase + 100000}));
  EXPECT_EQ(kept(race, {0}, rows), (Ids{}));  // monsters without a species row are never kept

  DlcFilter dlc;
  // Both DLC values together keep every row, 1 keeps only dlc 1 rows, and an empty choice keeps
  // none.
  EXPECT_EQ(kept(dlc, {0, 1}, rows).size(), rows.size());
  EXPECT_EQ(kept(dlc, {1}, rows), (Ids{kBase + 100000, kBase + 529900}));
  EXPECT_EQ(kept(dlc, {}, rows), (Ids{}));
}

TEST(WorldFilters, QuestAndMissionSources) {
  GameTables tables;
  DataTD& quests = tables.add("quests", {{"id", "INT"}, {"_QuestSource", "INT"}},
                              {{I(1), I(1)}, {I(2), I(3)}, {I(3), I(2)}});
  QuestSourceFilter quest;
  // Value 2 keeps the quest whose _QuestSource is 3, not the one stored as 2. Unlike the DLC
  // filter, an empty choice keeps every quest.
  EXPECT_EQ(kept(quest, {2}, rowsOf(quests)), (Ids{2}));
  EXPECT_EQ(kept(quest, {}, rowsOf(quests)), (Ids{1, 2, 3}));

  DataTD& missions =
      tables.add("activities", {{"id", "INT"}, {"_IsSideMission", "INT"}}, {{I(1), I(0)}, {I(2), I(1)}});
  MissionSourceFilter mission;
  // Value 1 keeps the side mission, and an empty choice keeps both missions.
  EXPECT_EQ(kept(mission, {1}, rowsOf(missions)), (Ids{2}));
  EXPECT_EQ(kept(mission, {}, rowsOf(missions)), (Ids{1, 2}));
}

}  // namespace
