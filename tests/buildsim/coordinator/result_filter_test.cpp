/*
 * Tests CacheSimulator's result filtering. applySkillFilter copies into filterResults the search
 * results that meet every filter entry, and updateExtraSkills returns the skill codes those
 * results offer beyond a wanted map. It also fills extraSkillNum with how many results offer each
 * code. Results are built by hand, so only the fields the filters read are set.
 */
#include <gtest/gtest.h>

#include "buildsim/coordinator/cache_simulator.h"
#include "buildsim/summaries/gear_build_summary.h"

namespace {

// Marks the summary as already summarized so the filters read the given emptySlots and skills
// directly; each skill is stored both in the skills map and as a GemNumberSelection in
// skillDetails.
std::shared_ptr<GearBuildSummary> summary(std::array<std::int64_t, 9> emptySlots,
                                          IdMap<std::int64_t> skills) {
  auto s = std::make_shared<GearBuildSummary>(GearBuild());
  s->summarized = true;
  s->emptySlots = emptySlots;
  for (const auto& [id, level] : skills) {
    s->skills.insert_or_assign(id, level);
    s->skillDetails.push_back(GemNumberSelection{id, level});
  }
  return s;
}

// noSlots has skill 12 at 3 and no cells. size2 has one cell at emptySlots[2] and skill 12 at 2.
// size3 has one cell at emptySlots[3]. Expected lists keep search order.
TEST(ResultFilter, FilterKeysByCellAndSkill) {
  const auto noSlots = summary({}, {{12, 3}});
  const auto size2 = summary({0, 0, 1, 0, 0, 0, 0, 0, 0}, {{12, 2}});
  const auto size3 = summary({0, 0, 0, 1, 0, 0, 0, 0, 0}, {});
  const GearBuildSummaryList all{noSlots, size2, size3};
  struct Case {
    const char* name;
    IdMap<std::int64_t> filter;
    GearBuildSummaryList passing;
  };
  for (const Case& c :
       {Case{"empty filter passes all", {}, all}, Case{"cell 2 does not count cell 3", {{-2, 1}}, {size2}},
        Case{"skill 12 at 3 or more", {{12, 3}}, {noSlots}}, Case{"both", {{12, 2}, {-2, 1}}, {size2}}}) {
    SCOPED_TRACE(c.name);
    // A fresh simulator per case, so filterResults from an earlier case cannot carry over.
    CacheSimulator sim;
    sim.searchResults() = all;
    sim.filterSkills = c.filter;
    sim.applySkillFilter();
    EXPECT_EQ(sim.filterResults, c.passing);
  }
}

TEST(ResultFilter, ExtraSkillCounts) {
  CacheSimulator sim;
  // No filtered result: both lists empty.
  EXPECT_TRUE(sim.updateExtraSkills({}).empty());
  // extraSkillNum is filled by updateExtraSkills itself, so it is read after the call.
  EXPECT_TRUE(sim.extraSkillNum.empty());

  // Level 9 of skill 40 counts under 4007; two results offering one code count 2, listed once.
  sim.filterResults = {summary({}, {{40, 9}}), summary({}, {{40, 9}, {12, 1}})};
  EXPECT_EQ(sim.updateExtraSkills({}), (std::vector<std::int64_t>{1201, 4007}));
  EXPECT_EQ(sim.extraSkillNum.at(4007), 2);
  EXPECT_EQ(sim.extraSkillNum.at(1201), 1);
  // A wanted level at or above what a result has offers nothing.
  EXPECT_EQ(sim.updateExtraSkills({{40, 9}, {12, 1}}), (std::vector<std::int64_t>{}));
}

}  // namespace
