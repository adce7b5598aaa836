#include <gtest/gtest.h>

#include "base/buildsim/records/extra_skill_code.h"
#include "domain/buildsim/coordinator/cache_simulator.h"
#include "domain/buildsim/coordinator/result_filter.h"
#include "domain/buildsim/id_map_entries.h"
#include "domain/buildsim/summaries/gear_build_summary.h"

namespace {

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
  EXPECT_TRUE(sim.extraSkillNum.empty());

  // Level 9 of skill 40 counts under 4007; two results offering one code count 2, listed once.
  sim.filterResults = {summary({}, {{40, 9}}), summary({}, {{40, 9}, {12, 1}})};
  EXPECT_EQ(sim.updateExtraSkills({}), (std::vector<std::int64_t>{1201, 4007}));
  EXPECT_EQ(sim.extraSkillNum.at(4007), 2);
  EXPECT_EQ(sim.extraSkillNum.at(1201), 1);
  // A wanted level at or above what a result has offers nothing.
  EXPECT_EQ(sim.updateExtraSkills({{40, 9}, {12, 1}}), (std::vector<std::int64_t>{}));
}

using extra_skill::codeOf;

// The result filter dialog's rules over the store: tile order, one level per key, reset, and
// writing the filter into the conditions in the order it was picked.
TEST(ResultFilterDialog, TilesPutFreeSlotsFirstThenSkillsByGroupDescending) {
  // Skills 10 and 11 in group 0, 20 in group 2, 30 in group 3.
  const auto groupOf = [](std::int64_t id) -> std::int64_t { return id == 20 ? 2 : id == 30 ? 3 : 0; };
  const std::vector<std::int64_t> offered = {codeOf(11, 2), codeOf(-1, 2), codeOf(20, 1),
                                             codeOf(-5, 1), codeOf(10, 3), codeOf(-8, 2),
                                             codeOf(-8, 1), codeOf(30, 4), codeOf(-4, 3)};
  EXPECT_EQ(
      result_filter::tileOrder(offered, groupOf),
      (std::vector<std::int64_t>{codeOf(-8, 1), codeOf(-8, 2), codeOf(-5, 1), codeOf(-4, 3), codeOf(-1, 2),
                                 codeOf(30, 4), codeOf(20, 1), codeOf(11, 2), codeOf(10, 3)}));
}

TEST(ResultFilterDialog, TapsKeepOneLevelPerKeyAndResetClears) {
  CacheSimulator store;
  const SimulatorPreset preset;
  const auto a = summary({0, 0, 2, 0, 0, 0, 0, 0, 0}, {{12, 2}});
  const auto b = summary({}, {{12, 3}});
  store.searchResults() = {a, b};
  store.applySkillFilter();

  result_filter::tap(store, preset, 12, 2);
  EXPECT_EQ(entriesOf(store.filterSkills), (std::vector<std::pair<std::int64_t, std::int64_t>>{{12, 2}}));
  EXPECT_EQ(store.filterResults, (GearBuildSummaryList{a, b}));
  // The counts follow the filtered results: both offer skill 12, only a spare size-2 slots.
  EXPECT_EQ(store.extraSkillNum.at(codeOf(-2, 2)), 1);

  // Another level of the same key replaces it; a tap on the selected one clears it.
  result_filter::tap(store, preset, 12, 3);
  EXPECT_EQ(entriesOf(store.filterSkills), (std::vector<std::pair<std::int64_t, std::int64_t>>{{12, 3}}));
  EXPECT_EQ(store.filterResults, GearBuildSummaryList{b});
  EXPECT_FALSE(store.extraSkillNum.contains(codeOf(-2, 2)));
  result_filter::tap(store, preset, 12, 3);
  EXPECT_TRUE(store.filterSkills.empty());
  EXPECT_EQ(store.filterResults.size(), 2u);

  result_filter::tap(store, preset, -2, 1);
  result_filter::tap(store, preset, 12, 2);
  EXPECT_EQ(store.filterResults, GearBuildSummaryList{a});
  result_filter::reset(store, preset);
  EXPECT_TRUE(store.filterSkills.empty());
  EXPECT_EQ(store.filterResults.size(), 2u);
}

TEST(ResultFilterDialog, UpdateConditionsWritesInPickOrder) {
  SimulatorPreset preset;
  preset.skill.push_back(std::make_shared<SkillCondition>(40, 1));
  const std::string before = preset.toJsonText();
  EXPECT_FALSE(result_filter::writeConditions({}, preset));
  EXPECT_EQ(preset.toJsonText(), before);

  // Picked: skill 50, a weapon-kind size-1 count of 2, then skill 40 (already wanted at 1).
  IdMap<std::int64_t> filter;
  filter.insert_or_assign(50, 2);
  filter.insert_or_assign(-5, 2);
  filter.insert_or_assign(40, 3);
  ASSERT_TRUE(result_filter::writeConditions(filter, preset));
  ASSERT_EQ(preset.skill.size(), 2u);
  EXPECT_EQ(preset.skill[0]->skillId, 40);
  EXPECT_EQ(preset.skill[0]->level, 3);
  EXPECT_EQ(preset.skill[1]->skillId, 50);
  EXPECT_EQ(preset.skill[1]->level, 2);
  EXPECT_EQ(*preset.emptyslot, (std::vector<std::int64_t>{0, 0, 0, 0, 2, 0, 0, 0}));
}

}  // namespace
