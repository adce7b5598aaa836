// The quest targets and their parameter cells over small in-memory tables.
#include <gtest/gtest.h>

#include "base/sdk/core/errors.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/game_tables.h"
#include "domain/wiki/pages/quest/quest_page_texts.h"
#include "domain/wiki/pages/quest/quest_params.h"

namespace {

// Thirteen difficulty factors, in the column order of quest_difficulty_rates; row1 and row2 below
// fill them by position, so adding or reordering a name shifts every later value.
const char* const kFactors[] = {"_Health",
                                "_Attack",
                                "_PartsVital",
                                "_Poison_AddAndMaxLimit",
                                "_Paralyze_AddAndMaxLimit",
                                "_Sleep_AddAndMaxLimit",
                                "_Stun_AddAndMaxLimit",
                                "_Exhaust_AddAndMaxLimit",
                                "_Explosion_AddAndMaxLimit",
                                "_Ride_AddAndMaxLimit",
                                "_SkillStabbing_AddAndMaxLimit",
                                "_SkillRyuki_AddAndMaxLimit",
                                "_ScarNormalAndTear"};
// Eleven rate-list columns of quest_multi_rates. The cells read a list element by hunter count:
// two hunters take element 0 and four take element 2, while one hunter reads no list and keeps
// rate 1.0.
const char* const kRates[] = {"_MultiRateTbl_Health",
                              "_MultiRateTbl_Attack",
                              "_MultiRateTbl_PartsVital",
                              "_MultiRateTbl_BadConditionAddLimit",
                              "_MultiRateTbl_ParalyzeAddLimit",
                              "_MultiRateTbl_StunAddLimit",
                              "_MultiRateTbl_ExhaustAddLimit",
                              "_MultiRateTbl_RideAddLimit",
                              "_MultiRateTbl_SkillStabbingAddLimit",
                              "_MultiRateTbl_SkillRyukiAddLimit",
                              "_MultiRateTbl_ScarNormalAndTear"};

class QuestParamsTest : public ::testing::Test {
 protected:
  // The tables are linked by key. A quest's targets match monsters through full_name_udid, their
  // layouts through the missions row and _StoryTargetID, and a layout's difficulty_id picks a
  // difficulty row whose mutl_id picks a rates row.
  void SetUp() override {
    // Quest 10: three targets (story targets 1, 2, 9; 9 has no layout), target type 5.
    // Quest 11: one target whose layout's difficulty row is missing.
    data.add("quests",
             {{"id", "INT"},
              {"_ClearCondition_TargetType", "INT"},
              {"_ClearCondition_TargetInfoArray_TargetIDValue", "[]INT"},
              {"_ClearCondition_TargetInfoArray_TargetValue", "[]INT"},
              {"_ClearCondition_TargetInfoArray_RoleID", "[]INT"},
              {"_ClearCondition_TargetInfoArray_LegendaryID", "[]INT"},
              {"_ClearCondition_TargetInfoArray_EmTargetID", "[]INT"}},
             {{I(10), I(5), L({700, 701, 702, 999}), L({30, 0, 2, 1}), L({1, 3, 0, 0}), L({0, 2, 0, 0}),
               L({1, 2, 9, 1})},
              {I(11), I(0), L({700}), L({2}), L({0}), L({0}), L({3})},
              {I(12), I(0), L({700}), L({1}), L({0}), L({0}), L({1})}});
    // Quest 10 lists 50 before 60. Layout id 50 has no rows, so 60 is used. Quest 12 has no row
    // here.
    data.add("missions", {{"id", "INT"}, {"bosszako_ids", "[]INT"}},
             {{I(10), L({50, 60})}, {I(11), L({60})}});
    // All three rows share layout id 60 and differ by story target. _FixedSize is shown as the
    // size cell, so 104 is "104%". Difficulty id 77 names no row of quest_difficulty_rates.
    data.add("quest_bosszako_layout",
             {{"id", "INT"}, {"_StoryTargetID", "INT"}, {"_FixedSize", "INT"}, {"difficulty_id", "INT"}},
             {{I(60), I(1), I(104), I(1)}, {I(60), I(2), I(98), I(2)}, {I(60), I(3), I(100), I(77)}});
    // Matched by full_name_udid, not id: target key 700 is monster 1 with 20000 HP.
    data.add("monsters", {{"id", "INT"}, {"full_name_udid", "INT"}, {"base_hp", "INT"}},
             {{I(1), I(700), I(20000)}, {I(2), I(701), I(10001)}, {I(3), I(702), I(500)}});
    std::vector<TdColumn> difficulty = {{"id", "INT"}};
    for (const char* f : kFactors) difficulty.push_back({f, "DOUBLE"});
    difficulty.push_back({"_DyingHpVitalRate", "DOUBLE"});
    difficulty.push_back({"_CaptureHpVitalRate", "DOUBLE"});
    // mutl_id is the link to quest_multi_rates: row1 uses rates row 1 and row2 uses rates row 2.
    difficulty.push_back({"mutl_id", "INT"});
    // Row 1: the edge values; row 2: a rates row whose lists are too short.
    std::vector<TdValue> row1 = {I(1), D(1.5), D(1.15), D(1.2), D(1.125)};
    for (int i = 4; i < 13; ++i) row1.push_back(D(1.0));
    // Dying rate, capture rate, then the rates row id.
    row1.insert(row1.end(), {D(15.0), D(5.0), I(1)});
    std::vector<TdValue> row2 = {I(2)};
    // Thirteen neutral factors, so target 1's HP is only base_hp times the hunter rate.
    for (int i = 0; i < 13; ++i) row2.push_back(D(1.0));
    row2.insert(row2.end(), {D(20.0), D(10.0), I(2)});
    data.add("quest_difficulty_rates", difficulty, {row1, row2});
    std::vector<TdColumn> rates = {{"id", "INT"}};
    for (const char* r : kRates) rates.push_back({r, "[]DOUBLE"});
    std::vector<TdValue> rates1 = {I(1)};
    // Each list is {2, 3, 4, 5}, so two hunters double a value and four hunters quadruple it.
    for (std::size_t i = 0; i < std::size(kRates); ++i) rates1.push_back(DL({2.0, 3.0, 4.0, 5.0}));
    std::vector<TdValue> rates2 = {I(2)};
    // One element only: two hunters read 2.0, and three hunters ask for element 1, which is
    // missing.
    for (std::size_t i = 0; i < std::size(kRates); ++i) rates2.push_back(DL({2.0}));
    data.add("quest_multi_rates", rates, {rates1, rates2});
  }
  // Dereferenced without a check: only ids present in the quests table are passed.
  const DataTDRow& quest(std::int64_t id) { return *Cache::getTableRowByIDSafely("quests", id); }
  GameTables data;
};

TEST_F(QuestParamsTest, TargetsMatchMonstersLayoutsAndNameVariants) {
  const std::vector<QuestTarget> targets = QuestParams::targets(quest(10));
  // Key 999 names no monster: left out.
  ASSERT_EQ(targets.size(), 3U);
  EXPECT_EQ(targets[0].goal, "HP 30%");
  // Role 1 gives variant 9 when the legendary id is 0.
  EXPECT_EQ(targets[0].nameVariant, 9);  // RoleID 1: the extra name
  EXPECT_EQ(targets[1].nameVariant, 2);  // RoleID 3 with LegendaryID 2: the king name
  EXPECT_EQ(targets[2].nameVariant, 0);
  // The first layout id with rows (60) gives the layouts; story target 9 has none: no table.
  EXPECT_NE(targets[0].layout, nullptr);
  EXPECT_NE(targets[1].layout, nullptr);
  EXPECT_EQ(targets[2].layout, nullptr);
  // A missing difficulty row or a quest without "missions" row: no table, no crash.
  ASSERT_EQ(QuestParams::targets(quest(11)).size(), 1U);
  EXPECT_EQ(QuestParams::targets(quest(11))[0].layout, nullptr);
  ASSERT_EQ(QuestParams::targets(quest(12)).size(), 1U);
  EXPECT_EQ(QuestParams::targets(quest(12))[0].layout, nullptr);
}

TEST_F(QuestParamsTest, CellsFollowTheHunterCount) {
  // Target 0 is monster 1 (20000 HP) on layout story target 1: size 104, difficulty row 1, rates
  // row 1.
  const QuestTarget target = QuestParams::targets(quest(10))[0];
  struct Case {
    int hunters;
    int k;
    const char* expected;
  };
  const Case cases[] = {
      {1, 0, "30000"},                                    // ⌊20000 × 1.5⌋, every rate 1.0
      {1, 1, "114%"},                                     // 1.15 × 1.0 × 100 is just below 115
      {1, 2, "120%"},  {1, 3, "104%"},                    // the stored size
      {1, 4, "15%"},   {1, 5, "10%"},    {1, 6, "113%"},  // 112.5 rounded away from zero
      {1, 7, "100%"},  {2, 0, "60000"},                   // element 0
      {2, 6, "225%"},  {4, 0, "120000"},                  // element 2
      {4, 15, "400%"},
  };
  // Each failure names its hunter count and cell, since the cases share one target.
  for (const Case& c : cases)
    EXPECT_EQ(QuestParams::calcParam(c.k, target, c.hunters), c.expected)
        << c.hunters << " hunters, cell " << c.k;
}

TEST_F(QuestParamsTest, ARateListTooShortRaisesForThatCount) {
  // Target 1 is monster 2 (base_hp 10001) with difficulty row 2 and the one-element rate lists.
  const QuestTarget target = QuestParams::targets(quest(10))[1];
  // 10001 × 1.0 × 2.0 = 20002.
  EXPECT_EQ(QuestParams::calcParam(0, target, 2), "20002");
  EXPECT_THROW(QuestParams::calcParam(0, target, 3), RangeError);
}

// Type 5 turns the value into an HP percentage. Another type shows "x" and the count, or nothing
// for 0. A nonzero legendary id is returned as it is: role 1 with 1 gives 1, and role 3 with 2
// gives 2.
TEST(QuestParams, GoalTextsAndNameVariants) {
  EXPECT_EQ(QuestParams::goalText(5, 30), "HP 30%");
  EXPECT_EQ(QuestParams::goalText(1, 0), "");
  EXPECT_EQ(QuestParams::goalText(1, 2), "x2");
  EXPECT_EQ(QuestParams::nameVariant(1, 0), 9);
  EXPECT_EQ(QuestParams::nameVariant(3, 0), 3);
  EXPECT_EQ(QuestParams::nameVariant(3, 2), 2);
  EXPECT_EQ(QuestParams::nameVariant(1, 1), 1);
  EXPECT_EQ(QuestParams::nameVariant(2, 0), 0);
}

TEST(QuestPage, StarsAndPrerequisiteEntries) {
  EXPECT_EQ(QuestPageTexts::filledStars(3), 3);
  // Levels above 7 fill no more than seven stars.
  for (int level : {7, 8, 9}) EXPECT_EQ(QuestPageTexts::filledStars(level), 7);
  GameTables data;
  data.add("activities", {{"id", "INT"}}, {{I(5)}});
  // 22 is neither a quest nor a step; 23's objective names an activity the data does not hold.
  data.add("missions", {{"id", "INT"}, {"open_mission_ids", "[]INT"}, {"while_mission_id", "INT"}},
           {{I(20), L({}), I(0)}, {I(21), L({}), I(0)}, {I(22), L({}), I(0)}, {I(23), L({}), I(0)}});
  data.add("activities_objectives", {{"id", "INT"}, {"activity_id", "INT"}, {"mission_id", "INT"}},
           {{I(1), I(5), I(20)}, {I(2), I(6), I(23)}});
  data.add("quests", {{"id", "INT"}}, {{I(21)}});
  // The relations are preloaded only after every table is added, before any preEntry call.
  Cache::preloadRelations();
  using Kind = QuestPageTexts::PreEntry;
  EXPECT_EQ(QuestPageTexts::preEntry(0).kind, Kind::none);
  EXPECT_EQ(QuestPageTexts::preEntry(20).kind, Kind::mission);
  EXPECT_EQ(QuestPageTexts::preEntry(20).activityId, 5);
  EXPECT_EQ(QuestPageTexts::preEntry(21).kind, Kind::quest);
  EXPECT_EQ(QuestPageTexts::preEntry(22).kind, Kind::missing);
  EXPECT_EQ(QuestPageTexts::preEntry(23).kind, Kind::missing);
  EXPECT_EQ(QuestPageTexts::preEntry(99).kind, Kind::missing);
}

}  // namespace
