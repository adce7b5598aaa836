// The meal simulator's sums, random-skill lines and stored choices.
#include <gtest/gtest.h>

#include "domain/gamedata/cache.h"
#include "domain/gamedata/game_tables.h"
#include "domain/wiki/pages/meal_sim.h"

namespace {

// Three meal kinds; foods 1, 2 and 4 are main foods, 3 and 5 side foods.
struct MealTables {
  GameTables data;
  MealTables() {
    const std::vector<TdColumn> stats = {{"id", "INT"},         {"_Time", "INT"},   {"_Health", "INT"},
                                         {"_Stamina", "INT"},   {"_Attack", "INT"}, {"_Defence", "INT"},
                                         {"_AttrResist", "INT"}};
    data.add("mealdata", stats,
             {{I(0), I(30), I(50), I(50), I(0), I(0), I(0)},
              {I(1), I(30), I(0), I(0), I(5), I(0), I(0)},
              {I(2), I(45), I(0), I(0), I(0), I(10), I(3)}});
    data.add("fooddata",
             {{"id", "INT"},
              {"_IsMain", "INT"},
              {"item_id", "INT"},
              {"_Time", "INT"},
              {"_Health", "INT"},
              {"_Stamina", "INT"},
              {"_Attack", "INT"},
              {"_Defence", "INT"},
              {"_AttrResist", "INT"},
              {"_MealSkill", "INT"},
              {"_RandomTable", "[]INT"}},
             {{I(1), I(1), I(10), I(5), I(1), I(2), I(3), I(4), I(5), I(100), L({7})},
              {I(2), I(1), I(11), I(0), I(0), I(0), I(0), I(0), I(0), I(101), L({7, 9, 11})},
              {I(3), I(0), I(12), I(10), I(0), I(0), I(0), I(0), I(0), I(102), L({7})},
              {I(4), I(1), I(13), I(0), I(0), I(0), I(0), I(0), I(0), I(103), L({0})},
              {I(5), I(0), I(14), I(0), I(0), I(0), I(0), I(0), I(0), I(104), L({9})}});
    data.add("mealskillrandomtable", {{"id", "INT"}, {"_RandomTable", "INT"}, {"_MealSkill", "INT"}},
             {{I(0), I(9), I(200)}, {I(1), I(7), I(201)}, {I(2), I(9), I(202)}, {I(3), I(8), I(203)}});
  }
  MealChoiceRows rows() const {
    return MealSim::choiceRows(Cache::getTableRows("mealdata"), Cache::getTableRows("fooddata"));
  }
};

std::vector<std::string> suffixes(const std::vector<MealRandomLine>& lines) {
  std::vector<std::string> out;
  for (const MealRandomLine& line : lines) out.push_back(line.suffix);
  return out;
}

TEST(MealSim, StoredChoicesAreReadPartByPartAndKeptOnlyInRange) {
  const std::array<std::size_t, 3> counts = {3, 5, 2};
  const struct {
    const char* text;
    MealSelections expected;
  } cases[] = {
      {"-1,-1,-1", {-1, -1, -1}}, {"2,x", {2, 0, -1}},  // not a number reads 0; a missing part stays empty
      {"99,x", {-1, 0, -1}},                            // past the first list
      {"3,5,2", {-1, -1, -1}},                          // every value one past its list
      {"0,4,1,7", {0, 4, 1}},                           // a fourth part is ignored
      {"", {0, -1, -1}},                                // an empty text is one empty part
      {" 1 , 2 ,-3", {1, 2, -1}},  // spaces around a number are fine, negatives are not choices
  };
  for (const auto& c : cases) EXPECT_EQ(MealSim::parseSelections(c.text, counts), c.expected) << c.text;
  EXPECT_EQ(MealSim::formatSelections({1, 4, -1}), "1,4,-1");
}

TEST(MealSim, TheCustomMealSumsItsChoicesAndCollectsTheFoodsSkills) {
  MealTables tables;
  const MealChoiceRows rows = tables.rows();
  ASSERT_EQ(rows[0].size(), 3u);
  ASSERT_EQ(rows[1].size(), 3u);  // foods 1, 2, 4
  ASSERT_EQ(rows[2].size(), 2u);  // foods 3, 5

  // Nothing chosen: zeros, no skills, no random lines.
  const MealResult none = MealSim::custom({-1, -1, -1}, rows);
  EXPECT_EQ(none.stats, (MealStats{0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(none.skills.empty());
  EXPECT_TRUE(MealSim::randomLines(none.randomTables).empty());
  EXPECT_EQ(MealSim::duration(none.stats[0]), "0:00");

  // Meat + food 1 + food 3: the kind adds figures only; both foods name table 7.
  const MealResult both = MealSim::custom({0, 0, 0}, rows);
  EXPECT_EQ(both.stats, (MealStats{45, 51, 52, 3, 4, 5}));
  EXPECT_EQ(both.skills, (std::vector<std::int64_t>{100, 102}));
  EXPECT_EQ(suffixes(MealSim::randomLines(both.randomTables)), (std::vector<std::string>{"x2"}));
  EXPECT_EQ(MealSim::duration(both.stats[0]), "45:00");

  // Food 1 (table 7) and food 5 (table 9): two lines in that order.
  const std::vector<MealRandomLine> two =
      MealSim::randomLines(MealSim::custom({-1, 0, 1}, rows).randomTables);
  ASSERT_EQ(suffixes(two), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(two[0].tables, (std::vector<std::int64_t>{7}));
  EXPECT_EQ(two[1].tables, (std::vector<std::int64_t>{9}));

  // Food 2 names three tables: only the first two are lines. Food 4's table 0 is none.
  EXPECT_EQ(suffixes(MealSim::randomLines(MealSim::custom({-1, 1, -1}, rows).randomTables)),
            (std::vector<std::string>{"1", "2"}));
  EXPECT_TRUE(MealSim::custom({-1, 2, -1}, rows).randomTables.empty());

  // Out-of-range choices add nothing.
  EXPECT_EQ(MealSim::custom({3, 3, 2}, rows).stats, (MealStats{0, 0, 0, 0, 0, 0}));
}

TEST(MealSim, RandomSkillsFollowTableMembershipInTableOrder) {
  MealTables tables;
  const std::vector<DataTDRow*>& members = Cache::getTableRows("mealskillrandomtable");
  EXPECT_EQ(MealSim::randomSkills({9}, members), (std::vector<std::int64_t>{200, 202}));
  EXPECT_EQ(MealSim::randomSkills({7, 9}, members), (std::vector<std::int64_t>{200, 201, 202}));
  EXPECT_TRUE(MealSim::randomSkills({42}, members).empty());
}

TEST(MealSim, OnlyMealSkillTextsExplain) {
  EXPECT_TRUE(MealSim::showsExplain("MealSkill_EXP_12"));
  EXPECT_FALSE(MealSim::showsExplain("FoodNote_EXP_12"));
  EXPECT_FALSE(MealSim::showsExplain(""));
}

TEST(MealSim, AVillageMealIsItsRowAsStored) {
  GameTables data;
  data.add("mealdatalifearea",
           {{"id", "INT"},
            {"_EffectiveMinutes", "INT"},
            {"_Health", "INT"},
            {"_Stamina", "INT"},
            {"_Attack", "INT"},
            {"_Defence", "INT"},
            {"_AttrResist", "INT"},
            {"_MealSkill", "[]INT"},
            {"_RandomTable", "[]INT"}},
           {{I(3), I(30), I(50), I(50), I(5), I(10), I(1), L({100, 101}), L({4, 0})}});
  const MealResult meal = MealSim::village(Cache::getTableRowByID("mealdatalifearea", 3));
  EXPECT_EQ(meal.stats, (MealStats{30, 50, 50, 5, 10, 1}));
  EXPECT_EQ(meal.skills, (std::vector<std::int64_t>{100, 101}));
  // Zeros stay: [4, 0] is two different tables, so lines "1" and "2".
  EXPECT_EQ(suffixes(MealSim::randomLines(meal.randomTables)), (std::vector<std::string>{"1", "2"}));
}

}  // namespace
