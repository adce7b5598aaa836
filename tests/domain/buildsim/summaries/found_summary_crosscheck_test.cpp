// The found-build summary over the builds the gear search finds on the oracle's seeded jobs, with
// game tables made from the same jobs: every build, summarised, shows each wanted level, and its
// free slots cover each reserved empty slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "domain/buildsim/engine/build_branch.h"
#include "domain/buildsim/engine/oracle_job.h"
#include "domain/buildsim/engine/search_fixture.h"
#include "domain/buildsim/summaries/gear_build_summary.h"
#include "domain/buildsim/summaries/summary_tables.h"

namespace {

using summary_test::kArmourKind;
using summary_test::kWeaponKind;

// Skill and decoration tables of a job: every skill with seven levels, as the job's skill rows.
void loadTablesOf(GameTables& data, const SearchJob& job) {
  std::vector<summary_test::SkillDef> skills;
  for (const auto& [id, category] : job.skillTypes()) skills.push_back({id, category, 7});
  std::vector<summary_test::DecorDef> decorations;
  for (const auto& g : job.gems()) {
    decorations.push_back({g.gemId, g.gemSize, g.decorType == 0 ? kWeaponKind : kArmourKind, g.skillId1,
                           g.skillLevel1, g.skillId2, g.skillLevel2});
  }
  summary_test::addSkillsAndDecorations(data, skills, decorations);
}

// The highest wanted level of each wanted skill.
IdMap<std::int64_t> highestWantedLevels(const WorkerLoad& load) {
  IdMap<std::int64_t> wanted;
  for (const auto& c : load.settings.conditions.skillConditions) {
    const auto it = wanted.find(c->skillId);
    if (it == wanted.end() || it->second < c->level) wanted.insert_or_assign(c->skillId, c->level);
  }
  return wanted;
}

std::vector<GearBuild> foundBuilds(const WorkerLoad& load) {
  BuildSimulatorWorker worker;
  worker.syncTime = 0;
  worker.preparations = BuildBranch::analyze(load);
  worker.preparations.front().maxResultNum = std::numeric_limits<std::int64_t>::max();
  worker.start();
  return std::move(worker.foundBuilds);
}

// Reserved slots of one kind (sizes 1-4) fit the free ones when, for every size, the reservations
// of that size or larger are no more than the free slots of that size or larger.
bool covers(const std::array<std::int64_t, 9>& free, std::size_t firstCell,
            const std::vector<std::int64_t>& reserved) {
  std::int64_t freeAbove = 0;
  std::int64_t reservedAbove = 0;
  for (std::size_t size = 4; size >= 1; --size) {
    freeAbove += free[firstCell + size - 1];
    reservedAbove += reserved[size - 1];
    if (reservedAbove > freeAbove) return false;
  }
  return true;
}

TEST(FoundBuildSummaryCrossCheck, ShowsWantedLevelsAndReservedSlotsOfEveryFoundBuild) {
  QuietConsole quiet;
  int checked = 0;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const oracle_job::OracleJob oracle = oracle_job::makeJob(seed);
    const WorkerLoad load = oracle.job.load();
    GameTables data;
    loadTablesOf(data, oracle.job);
    const auto normal = load.wc.cachedNormalDecors;
    GearBuildSummary::setTemplateSourceLookup(
        [normal](std::int64_t id) { return findTemplateSourceDecor(*normal, id); });

    const IdMap<std::int64_t> wanted = highestWantedLevels(load);
    const auto& slots = load.settings.conditions.emptySlotsConditions;
    const std::vector<std::int64_t> armourReserved{slots.at(0), slots.at(1), slots.at(2), slots.at(3)};
    const std::vector<std::int64_t> weaponReserved{slots.at(4), slots.at(5), slots.at(6), slots.at(7)};

    for (const GearBuild& build : foundBuilds(load)) {
      GearBuildSummary s(build);
      s.summary();
      for (const auto& [skill, level] : wanted) {
        const auto it = s.skills.find(skill);
        EXPECT_GE(it == s.skills.end() ? 0 : it->second, level) << "skill " << skill << "\n"
                                                                << describe(build);
      }
      EXPECT_TRUE(covers(s.emptySlots, 1, armourReserved)) << describe(build);
      EXPECT_TRUE(covers(s.emptySlots, 5, weaponReserved)) << describe(build);
      ++checked;
    }
  }
  GearBuildSummary::setTemplateSourceLookup(nullptr);
  EXPECT_GT(checked, 0);
}

// The whole search (the walk, the complete search and its bonus stage) over the oracle's jobs with
// pieces of skill 111 and no wanted skill, with those and no wanted skill on the other armour, and
// with a talisman of skill 111: every build shows each wanted level in its summary.
TEST(FoundBuildSummaryCrossCheck, ShowsWantedLevelsOfEveryBuildOfJobsWithSkill111Pieces) {
  QuietConsole quiet;
  int checked = 0;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    for (const auto shape : {oracle_job::BonusShape::kUnarmoured, oracle_job::BonusShape::kTalisman}) {
      SCOPED_TRACE("seed " + std::to_string(seed) + (shape == oracle_job::BonusShape::kTalisman ? " talisman" : ""));
      const oracle_job::OracleJob oracle = oracle_job::makeBonusJob(seed, shape);
      WorkerLoad load = oracle.job.load();
      load.settings.conditions.maxResultConditions = std::numeric_limits<std::int64_t>::max();
      GameTables data;
      loadTablesOf(data, oracle.job);
      const auto normal = load.wc.cachedNormalDecors;
      GearBuildSummary::setTemplateSourceLookup(
          [normal](std::int64_t id) { return findTemplateSourceDecor(*normal, id); });
      const IdMap<std::int64_t> wanted = highestWantedLevels(load);
      BuildSimulatorWorker worker;
      for (const GearBuild& build : runToEnd(worker, load)) {
        GearBuildSummary s(build);
        s.summary();
        for (const auto& [skill, level] : wanted) {
          const auto it = s.skills.find(skill);
          EXPECT_GE(it == s.skills.end() ? 0 : it->second, level) << "skill " << skill << "\n" << describe(build);
        }
        ++checked;
      }
    }
  }
  GearBuildSummary::setTemplateSourceLookup(nullptr);
  EXPECT_GT(checked, 0);
}

// The search and the summary count skill 111's bonus alike: four or more armour pieces that carry
// it, one each whatever its level; the talisman's level of it counts towards the skill itself
// only. Where the pieces are too few the search finds no build (it used to sum the levels over
// every gear and return builds whose summary showed the other skill a level short).
TEST(FoundBuildSummaryCrossCheck, SeriesSkillRulesOfSearchAndSummary) {
  QuietConsole quiet;
  struct Case {
    const char* name;
    // Level of skill 111 on armour parts 0-4 and on the talisman.
    std::array<std::int64_t, 5> armour;
    std::int64_t talisman;
    // The level of skill 5 a build shows, or none when there is no build.
    std::optional<std::int64_t> summaryLevel;
  };
  for (const Case& c : {Case{"four pieces at level 1", {1, 1, 1, 1, 0}, 0, 6},
                        Case{"five pieces at level 1", {1, 1, 1, 1, 1}, 0, 7},
                        Case{"two pieces at level 2", {2, 2, 0, 0, 0}, 0, std::nullopt},
                        Case{"three pieces and the talisman", {1, 1, 1, 0, 0}, 1, std::nullopt}}) {
    SCOPED_TRACE(c.name);
    SearchJob job;
    job.skill(111).skill(5);
    for (std::int64_t part = 0; part < 5; ++part) {
      std::vector<SkillCondition> skills{{5, 1}};
      if (c.armour[static_cast<std::size_t>(part)] > 0)
        skills.emplace_back(111, c.armour[static_cast<std::size_t>(part)]);
      job.armour(2000 + part, part, {0, 0, 0}, skills);
    }
    if (c.talisman > 0) job.amulet(3000, {{111, c.talisman}});
    job.weapon(4000, {0, 0, 0});
    job.want(111, 4).want(5, 6);
    GameTables data;
    summary_test::addSkillsAndDecorations(data, {{5, 0, 7}, {111, 0, 7}}, {});

    BuildSimulatorWorker worker;
    const std::vector<GearBuild> builds = runToEnd(worker, job.load());
    ASSERT_EQ(builds.empty(), !c.summaryLevel.has_value());
    for (const GearBuild& build : builds) {
      GearBuildSummary s(build);
      s.summary();
      EXPECT_EQ(s.skills.at(5), *c.summaryLevel) << describe(build);
      EXPECT_GE(s.skills.at(111), 4) << describe(build);
    }
  }
}

}  // namespace
