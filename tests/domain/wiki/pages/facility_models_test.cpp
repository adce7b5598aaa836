// The facility pages' models over small in-memory tables: the runs that make the support-ship and
// exchange groups, the exchange offer's texts, the collection indexes and the grill's outputs, and
// the trading pages' tags.
#include <gtest/gtest.h>

#include "domain/gamedata/cache.h"
#include "domain/gamedata/cache_startup.h"
#include "domain/gamedata/game_tables.h"
#include "domain/gamedata/local_texts.h"
#include "domain/wiki/pages/collection_tables.h"
#include "domain/wiki/pages/facility_groups.h"
#include "domain/wiki/pages/facility_rows.h"

namespace {

// The two environment values are used as they stand: rows 1 and 5 carry kNoEnvironment and are
// expected to get no subtitle, and row 3 carries kFertile and is expected to get the text set
// under "RefEnvironment_0002_0000".
constexpr std::int64_t kNoEnvironment = 1428072832;
constexpr std::int64_t kFertile = 1272023808;

// Reads column 0 of each row in the group as an int64, so the table's first column must be the INT
// id. std::get throws std::bad_variant_access if that column holds another alternative.
std::vector<std::int64_t> ids(const FacilityGroup& group) {
  std::vector<std::int64_t> out;
  for (const DataTDRow* row : group.rows) out.push_back(std::get<std::int64_t>(row->values[0]));
  return out;
}

// Each test builds its own tables through data and its own texts through texts.
// CollectionTables::reset runs both before and after every test, so state held by CollectionTables
// in one test is not seen by the next.
class FacilityModels : public ::testing::Test {
 protected:
  void SetUp() override { CollectionTables::reset(); }
  void TearDown() override { CollectionTables::reset(); }

  // Dereferences the lookup without a check, so the id must be present in the table.
  const DataTDRow& row(const std::string& table, std::int64_t id) {
    return *Cache::getTableRowByIDSafely(table, id);
  }

  GameTables data;
  LocalTexts texts;
};

TEST_F(FacilityModels, SupportShipRunsOfCategoryMakeGroupsInTableOrder) {
  // Categories in table order are 1, 2, 2, 1, 2, 7. Only neighbouring rows with equal categories
  // share a group, so the six rows make five groups: {1}, {2, 3}, {4}, {5}, {6}. Row 5 stands
  // alone because row 4 breaks the category-2 run.
  data.add("supportshipdata", {{"id", "INT"}, {"_Category", "INT"}},
           {{I(1), I(1)}, {I(2), I(2)}, {I(3), I(2)}, {I(4), I(1)}, {I(5), I(2)}, {I(6), I(7)}});
  // Only the category-2 groups get a named title. Category 7 has no text set here, so it falls
  // back to its number.
  texts.current("MsgGUI090501_0000_02", "Materials");
  const std::vector<FacilityGroup> groups = supportShipGroups(Cache::getTableRows("supportshipdata"));
  ASSERT_EQ(groups.size(), 5u);
  EXPECT_EQ(ids(groups[0]), (std::vector<std::int64_t>{1}));
  EXPECT_EQ(ids(groups[1]), (std::vector<std::int64_t>{2, 3}));
  EXPECT_EQ(ids(groups[3]), (std::vector<std::int64_t>{5}));
  // Category 2 twice: the same title and the same stored collapse state.
  EXPECT_EQ(groups[1].key, "build_group_with_exchange_items_2");
  EXPECT_EQ(groups[3].key, groups[1].key);
  EXPECT_EQ(groups[3].title, "Materials");
  // A category without a name is titled with its number.
  EXPECT_EQ(groups[4].title, "7");
}

TEST_F(FacilityModels, ExchangeSkipsTraderFourAndTitlesEachRunByItsFirstRow) {
  const std::vector<TdColumn> columns = {{"id", "INT"},
                                         {"_NpcId", "INT"},
                                         {"_Stage", "INT"},
                                         {"_BonusAddNum", "[]INT"},
                                         {"_Environment", "INT"}};
  // The traders in table order are 1, 4, 1, 2, 1. Row 2 (trader 4) is dropped before grouping, so
  // rows 1 and 3 become neighbours. The result is the runs {1, 3}, {4} and {5}.
  data.add("barterdata", columns,
           {{I(1), I(1), I(0), L({0, 2}), I(kNoEnvironment)},
            {I(2), I(4), I(0), L({}), I(kFertile)},
            {I(3), I(1), I(0), L({1}), I(kFertile)},
            {I(4), I(2), I(0), L({}), I(-5)},
            {I(5), I(1), I(0), L({}), I(kNoEnvironment)}});
  // Only traders 1 and 2 have names. A run's title ends in " - " followed by the name of its first
  // row's trader.
  texts.current("NpcName_NN_1", "Ann")
      .current("NpcName_NN_2", "Bo")
      .current("RefEnvironment_0002_0000", "Rich");
  const std::vector<FacilityGroup> groups = exchangeGroups(Cache::getTableRows("barterdata"));
  ASSERT_EQ(groups.size(), 3u);
  // Trader 4 is left out, so rows 1 and 3 make one run.
  EXPECT_EQ(ids(groups[0]), (std::vector<std::int64_t>{1, 3}));
  EXPECT_EQ(ids(groups[1]), (std::vector<std::int64_t>{4}));
  EXPECT_EQ(ids(groups[2]), (std::vector<std::int64_t>{5}));
  EXPECT_TRUE(groups[0].title.ends_with(" - Ann"));
  EXPECT_TRUE(groups[1].title.ends_with(" - Bo"));
  // The third run's key uses the same prefix as the support-ship keys. Here it ends in 1, which
  // matches that run's trader.
  EXPECT_EQ(groups[2].key, "build_group_with_exchange_items_1");

  // Bonus brackets only above 0, never read past the list.
  EXPECT_EQ(exchangeBonusText(row("barterdata", 1), 0), std::nullopt);
  EXPECT_EQ(exchangeBonusText(row("barterdata", 1), 1), "(+2)");
  EXPECT_EQ(exchangeBonusText(row("barterdata", 1), 2), std::nullopt);
  // Subtitle: none without environment or outside the table, else its name.
  EXPECT_EQ(exchangeSubtitle(row("barterdata", 1)), std::nullopt);
  EXPECT_EQ(exchangeSubtitle(row("barterdata", 3)), "Rich");
  EXPECT_EQ(exchangeSubtitle(row("barterdata", 4)), std::nullopt);
}

TEST_F(FacilityModels, CollectionCountsRatesAndBonusPanels) {
  data.add("collection_table_nums",
           {{"id", "INT"}, {"NumType", "INT"}, {"_Level", "INT"}, {"_Data_Num", "[]INT"}},
           {{I(1), I(1), I(0), L({3})}, {I(2), I(1), I(1), L({2, 3, 4})}, {I(3), I(2), I(0), L({})}});
  // countText(type, level) finds the row with that NumType and _Level. A one-value list prints
  // that value. The list {2, 3, 4} prints as the range "2~4". An unknown level, an empty list and
  // an unknown type each print "-".
  EXPECT_EQ(CollectionTables::countText(1, 0), "3");
  EXPECT_EQ(CollectionTables::countText(1, 1), "2~4");
  EXPECT_EQ(CollectionTables::countText(1, 9), "-");
  EXPECT_EQ(CollectionTables::countText(2, 0), "-");
  EXPECT_EQ(CollectionTables::countText(5, 0), "-");

  // The first rows whatever their ids; a missing third row gives "-".
  data.add("collection_table_bonus", {{"id", "INT"}, {"_Data_Probability", "[]INT"}},
           {{I(90), L({40, 50, 10})}, {I(7), L({25, 55, 20})}});
  // rateText(slot, row) takes row as a 1-based position in table order, not an id. So row 1 is id
  // 90, whose slot 0 is 40, and row 2 is id 7, whose slot 2 is 20.
  EXPECT_EQ(CollectionTables::rateText(0, 1), "40%");
  EXPECT_EQ(CollectionTables::rateText(2, 2), "20%");
  EXPECT_EQ(CollectionTables::rateText(1, 3), "-");

  // 1012 is the panel of success at daytime.
  EXPECT_EQ(CollectionTables::panelTag(1, 2), 1012);
  EXPECT_EQ(CollectionTables::panelTag(0, 0), 1000);
  EXPECT_EQ(CollectionTables::panelTag(2, 4), 1024);

  // The bonus row below is found through its _TableType, which is set to this outcome value.
  const std::int64_t success = CollectionTables::resultTypes[1];
  data.add("collectionbonusitemdata",
           {{"id", "INT"},
            {"_TableType", "INT"},
            {"reward_item_ids", "[]INT"},
            {"_ItemNum", "[]INT"},
            {"_Probability", "[]INT"}},
           {{I(1), I(success), L({11, 12, 0, 14, 15}), L({1, 2, 3, 4, 5}), L({10, 20, 30, 40, 50})}});
  // Each five-slot list is indexed by time of day. bonus(success, t) yields one entry from slot t,
  // so its count is t + 1. This loop needs kTimesOfDay to be at most five, the length of the
  // lists.
  for (int t = 0; t < CollectionTables::kTimesOfDay; ++t) {
    SCOPED_TRACE(t);
    ASSERT_EQ(CollectionTables::bonus(success, t).size(), 1u);
    EXPECT_EQ(CollectionTables::bonus(success, t)[0].count, t + 1);
  }
  EXPECT_EQ(CollectionTables::bonus(success, 2)[0].itemId, 0);  // an empty slot still makes its entry
  EXPECT_EQ(CollectionTables::bonus(success, 4)[0].percent, 50);
  // Outcome resultTypes[0] has no row in collectionbonusitemdata, so its list is empty.
  EXPECT_TRUE(CollectionTables::bonus(CollectionTables::resultTypes[0], 0).empty());
}

TEST_F(FacilityModels, CollectionTextsFollowACacheRestartInAnotherLanguage) {
  texts.current("loc_qyrn_daytime", "Time").current("RefEnvironment_0002_0000", "Rich");
  // Header 0 comes from "loc_qyrn_daytime" and header 1 from "RefEnvironment_0002_0000".
  EXPECT_EQ(CollectionTables::headers()[0], "Time");
  EXPECT_EQ(CollectionTables::headers()[1], "Rich");
  texts.current("loc_qyrn_daytime", "Zeit");
  EXPECT_EQ(CollectionTables::headers()[0], "Time");  // kept while the cache lives
  // addReset puts CollectionTables' reset into startup.searchCacheResets. Calling every registered
  // reset, as a cache restart would, makes the next headers() call read the new text.
  CacheStartup startup;
  CollectionTables::addReset(startup);
  for (const auto& reset : startup.searchCacheResets) reset();
  EXPECT_EQ(CollectionTables::headers()[0], "Zeit");
}

TEST_F(FacilityModels, GrillPutsTheFoodFirstAndKeepsEachRateBesideItsItem) {
  data.add("grilldata",
           {{"id", "INT"},
            {"_FoodNum", "INT"},
            {"reward_item_ids", "[]INT"},
            {"_RewardItemNum", "[]INT"},
            {"_RewardItemRate", "[]INT"},
            {"_RandomItemNum", "INT"}},
           {{I(1), I(2), L({21, 0, 23}), L({1, 2, 3}), L({50, 30}), I(0)}});
  const GrillOutputs out = grillOutputs(row("grilldata", 1));
  // The food entry comes first with _FoodNum (2) as its count. After it, each reward keeps its own
  // count from the same index.
  EXPECT_EQ(out.ids, (std::vector<std::int64_t>{kGrillFoodItem, 21, 0, 23}));
  EXPECT_EQ(out.counts, (std::vector<std::int64_t>{2, 1, 2, 3}));
  ASSERT_EQ(out.rates.size(), 4u);
  EXPECT_EQ(out.rates[0], std::nullopt);
  EXPECT_EQ(out.rates[1], 50);
  // Rates are shifted by one place to sit beside their items. Reward index k takes rate k, so item
  // 21 gets 50 and the empty slot 0 gets 30.
  EXPECT_EQ(out.rates[2], 30);            // the empty slot's own rate: the view skips it with its item
  EXPECT_EQ(out.rates[3], std::nullopt);  // a short rate list gives none, never a read past it
  // "x0" is built from _RandomItemNum, which is 0 in this row.
  EXPECT_EQ(grillDrawText(row("grilldata", 1)), "x0");
}

TEST(FacilityTags, MoriverTagsTellTheThreeTablesApart) {
  // The same id 5 gets a different tag in each table: sharing keeps it, require adds 100 and
  // reward adds 200. The moriver links in the item-sources test use these tags.
  EXPECT_EQ(moriverTag(MoriverTable::sharing, 5), 5);
  EXPECT_EQ(moriverTag(MoriverTable::require, 5), 105);
  EXPECT_EQ(moriverTag(MoriverTable::reward, 5), 205);
  EXPECT_STREQ(moriverTableName(MoriverTable::require), "moriverswoprequire");
}

}  // namespace
