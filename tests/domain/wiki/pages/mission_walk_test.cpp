// The NPC-mission walk over a small fixture: steps as runs of one mission, numbering, prerequisites,
// related quests, the hunter-rank hint and the unlock panel's place and content.
#include <gtest/gtest.h>

#include "domain/gamedata/cache.h"
#include "domain/gamedata/cache_indexes.h"
#include "domain/gamedata/game_tables.h"
#include "domain/wiki/pages/quest/mission_walk.h"

namespace {

TdValue G(std::initializer_list<std::string> keys) {
  return TdValue(TdTextList(keys));
}

class MissionWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Activity 1 walks missions A (200), A, B (201), A. Activity 2 holds mission 300 (A's
    // prerequisite) and 402; activity 3 holds 400 and 401, which A opens at a hunter rank.
    data.add("activities", {{"id", "INT"}}, {{I(1)}, {I(2)}, {I(3)}, {I(4)}});
    data.add("activities_objectives",
             {{"id", "INT"},
              {"activity_id", "INT"},
              {"mission_id", "INT"},
              {"_AchievedObjectiveList_AchievedObjectiveGuide", "[]STR"},
              {"_MissionObjectiveID", "INT"},
              {"udid", "INT"}},
             {{I(1), I(1), I(200), G({"g1"}), I(1), I(1)},
              {I(2), I(1), I(200), G({}), I(2), I(2)},  // unguided: no panel, no number
              {I(3), I(1), I(201), G({"g3"}), I(1), I(3)},
              {I(4), I(1), I(200), G({"g4"}), I(2), I(4)},
              {I(5), I(2), I(300), G({"g5"}), I(1), I(5)},
              {I(6), I(3), I(400), G({"g6"}), I(1), I(6)},
              {I(7), I(3), I(401), G({"g7"}), I(1), I(7)},
              {I(8), I(2), I(201), G({"g8"}), I(1), I(8)},       // B's last guided row: another activity
              {I(9), I(4), I(777), G({"g9"}), I(1), I(9)},       // 777 has no "missions" row
              {I(10), I(9), I(301), G({"g10"}), I(1), I(10)}});  // activity 9 is not in the data
    data.add("missions",
             {{"id", "INT"},
              {"udid", "INT"},
              {"open_mission_ids", "[]INT"},
              {"while_mission_id", "INT"},
              {"_QuestEndObjectiveID", "INT"}},
             {{I(200), I(200), L({300, 999, 301}), I(0), I(2)},
              {I(201), I(201), L({}), I(0), I(0)},
              {I(300), I(300), L({}), I(0), I(0)},
              {I(301), I(301), L({}), I(0), I(0)},
              {I(400), I(400), L({200}), I(0), I(0)},
              {I(401), I(401), L({200}), I(0), I(0)},
              {I(500), I(500), L({}), I(200), I(0)}});
    data.add("quests", {{"id", "INT"}, {"udid", "INT"}, {"premission_id", "INT"}},
             {{I(200), I(200), I(0)}, {I(500), I(500), I(0)}, {I(501), I(501), I(200)}});
    data.add(
        "hr_cap",
        {{"id", "INT"}, {"clear_quest_ids", "[]INT"}, {"clear_mission_ids", "[]INT"}, {"_FlagType", "INT"}},
        {{I(1), L({}), L({400}), I(7)}, {I(2), L({}), L({401}), I(8)}});
    data.add("hunterrank", {{"id", "INT"}, {"_CapFlag", "INT"}, {"_Rank", "INT"}},
             {{I(1), I(7), I(41)}, {I(2), I(7), I(60)}, {I(3), I(8), I(100)}});
    data.add("armorrecipedata", {{"id", "INT"}, {"item_ids", "[]INT"}, {"unlock_quest_id", "INT"}},
             {{I(41943041), L({}), I(200)}});
    Cache::preloadRelations();
    cache::loadHRData();
  }
  std::vector<MissionStep> walk(std::int64_t activity) {
    return MissionWalk::walk(*Cache::getTableRowByIDSafely("activities", activity));
  }
  GameTables data;
};

TEST_F(MissionWalkTest, StepsAreRunsOfOneMissionNumberedPerStep) {
  const std::vector<MissionStep> steps = walk(1);
  ASSERT_EQ(steps.size(), 3U);
  EXPECT_EQ(steps[0].missionId, 200);
  EXPECT_EQ(steps[1].missionId, 201);
  EXPECT_EQ(steps[2].missionId, 200);
  EXPECT_EQ(steps[2].number, 3);
  // Prerequisites: 300 has objectives, 999 has no row, 301's NPC mission is not in the data; the
  // second A repeats them.
  const std::vector<MissionRef> pre = {{2, 300}};
  EXPECT_EQ(steps[0].prerequisites, pre);
  EXPECT_EQ(steps[2].prerequisites, pre);
  EXPECT_TRUE(steps[1].prerequisites.empty());
  // The unguided row gets no number; numbering restarts per step.
  ASSERT_EQ(steps[0].objectives.size(), 1U);
  EXPECT_EQ(steps[0].objectives[0].number, 1);
  ASSERT_EQ(steps[2].objectives.size(), 1U);
  EXPECT_EQ(steps[2].objectives[0].number, 1);
}

TEST_F(MissionWalkTest, RelatedQuestsHintAndUnlockPanel) {
  const std::vector<MissionStep> steps = walk(1);
  // Objective 1 lists the quests tied to the step mission; the quest-end objective (2) the
  // step's own quest.
  EXPECT_EQ(steps[0].objectives[0].quests, (std::vector<std::int64_t>{500}));
  EXPECT_EQ(steps[2].objectives[0].quests, (std::vector<std::int64_t>{200}));
  // Two missions open at a hunter rank: only the first hint, with the lowest rank of its flag.
  ASSERT_TRUE(steps[0].objectives[0].hunterRank.has_value());
  EXPECT_EQ(steps[0].objectives[0].hunterRank->rank, 41);
  EXPECT_EQ(steps[0].objectives[0].hunterRank->mission, (MissionRef{3, 400}));
  // The unlock panel follows A's last guided row (4), in the third step.
  EXPECT_FALSE(steps[0].unlockAfter.has_value());
  ASSERT_TRUE(steps[2].unlockAfter.has_value());
  EXPECT_EQ(*steps[2].unlockAfter, 0U);
  EXPECT_EQ(steps[2].unlocks.quests, (std::vector<std::int64_t>{501}));
  EXPECT_EQ(steps[2].unlocks.missions, (std::vector<MissionRef>{{3, 400}, {3, 401}}));
  EXPECT_EQ(steps[2].unlocks.armors, (std::vector<std::int64_t>{41943041}));
  // B's last guided row belongs to another activity: no unlock panel here.
  EXPECT_FALSE(steps[1].unlockAfter.has_value());
}

TEST_F(MissionWalkTest, AStepWithoutMissionRowShowsItsObjectivesOnly) {
  const std::vector<MissionStep> steps = walk(4);
  ASSERT_EQ(steps.size(), 1U);
  EXPECT_EQ(steps[0].mission, nullptr);
  EXPECT_TRUE(steps[0].prerequisites.empty());
  EXPECT_EQ(steps[0].objectives.size(), 1U);
  EXPECT_FALSE(steps[0].unlockAfter.has_value());
}

}  // namespace
