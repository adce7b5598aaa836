// The builds of whole searches against the builds an earlier version of the search recorded
// (search_reference/*.txt): every recorded build is found again, and the recorded builds come in
// the recorded order among themselves; builds the earlier version missed may be added anywhere.
// The searches are the benchmark's condition sets on the default set and a dozen small seeded
// problems of the oracle (plain, one level higher, with a weapon-skill-only talisman, and at a
// result limit of 3).
//
// OLLARO_WRITE_SEARCH_REFERENCE=1 writes the files from the search as it is instead of comparing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "domain/buildsim/coordinator/build_branch_caches.h"
#include "domain/buildsim/coordinator/worker_cache_loader.h"
#include "domain/buildsim/engine/oracle_checker.h"
#include "domain/buildsim/engine/oracle_job.h"
#include "domain/buildsim/engine/search_fixture.h"
#include "domain/buildsim/summaries/gear_build_summary.h"
#include "installed_set.h"
#include "search_condition_sets.h"
#include "search_reference_problems.h"

namespace {

// One line per build: its gears and decorations, a tab, its id. `builds`, when given, receives
// the builds.
std::vector<std::string> runLines(const WorkerLoad& load, std::size_t threads = 1, bool bonusStage = true,
                                  std::vector<GearBuild>* builds = nullptr) {
  BuildSimulatorWorker worker;
  worker.setSearchThreads(threads);
  // Helpers from the start: the small problems end sooner than the program's delay.
  worker.setHelperDelay(std::chrono::milliseconds(0));
  worker.setBonusStage(bonusStage);
  std::vector<std::string> lines;
  for (auto& build : runToEnd(worker, load)) {
    lines.push_back(describe(build) + "\t" + std::to_string(build.id));
    if (builds) builds->push_back(std::move(build));
  }
  return lines;
}

std::string withoutId(const std::string& line) {
  return line.substr(0, line.find('\t'));
}

// Writes or compares one search's builds under `name`.
void check(const std::string& name, const std::vector<std::string>& got) {
  const auto file = referenceFolder() / (name + ".txt");
  if (referenceWriting()) {
    std::filesystem::create_directories(referenceFolder());
    std::ofstream out(file);
    for (const auto& line : got) out << line << '\n';
    return;
  }
  std::ifstream in(file);
  ASSERT_TRUE(in) << "no reference " << file;
  std::vector<std::string> expected;
  for (std::string line; std::getline(in, line);) expected.push_back(line);
  // Each recorded build is found at a later position than the one before it.
  std::size_t at = 0;
  std::size_t sameIds = 0;
  for (const auto& line : expected) {
    const std::string key = withoutId(line);
    std::size_t found = at;
    while (found < got.size() && withoutId(got[found]) != key) ++found;
    if (found == got.size()) {
      ADD_FAILURE() << name << ": recorded build not found after position " << at << ": " << line;
      continue;
    }
    sameIds += got[found] == line ? 1 : 0;
    at = found + 1;
  }
  std::printf("%-14s recorded %4zu, found now %4zu, recorded with the same id %4zu\n", name.c_str(),
              expected.size(), got.size(), sameIds);
}

TEST(SearchReference, ConditionSetsOfTheDefaultSet) {
  if (!installedSetLoaded("search_reference")) GTEST_SKIP() << "no installed data set: build dataset_default";
  const WorkerCache cache = makeWorkerCache();
  for (const NamedConditionSet& named : kConditionSets) {
    // The two with very many builds are left out.
    if (named.set == ConditionSet::LargeLimit || named.set == ConditionSet::ManyBuilds) continue;
    SCOPED_TRACE(named.name);
    check(named.name, runLines(WorkerLoad(cache, conditionSet(named.set, cache), 0)));
  }
}

TEST(SearchReference, ATalismanOfWeaponSkillsOnlyGivesBuildsWithFewerDecorations) {
  // Two weapon skills at level 3: the walk finds a weapon with three decorations; with talisman
  // 37748828 (weapon skills only, which the walk's preparation leaves out) locked, it finds six
  // gear sets with two decorations each (and the complete search after it two more). Unlocked,
  // the search gives all of them after the walk's build, with two decorations each too.
  if (!installedSetLoaded("search_reference_talisman"))
    GTEST_SKIP() << "no installed data set: build dataset_default";
  const WorkerCache cache = makeWorkerCache();
  auto search = [&](std::int64_t talisman) {
    ConditionData conditions;
    conditions.hunterRankConditions = SharedList<std::int64_t>{0, 1, 2};
    conditions.lockedGearConditions = SharedList<std::int64_t>{0, 0, 0, 0, 0, talisman};
    conditions.skillConditions.push_back(std::make_shared<SkillCondition>(16777217, 3));
    conditions.skillConditions.push_back(std::make_shared<SkillCondition>(16777338, 3));
    BuildSimulatorWorker worker;
    return runToEnd(
        worker, WorkerLoad(cache, WorkerUserSettings(std::move(conditions), {1, 1, 1, 1}, {}, {}, {}), 0));
  };
  auto gearsOf = [](const GearBuild& build) {
    const std::string text = describe(build);
    return text.substr(0, text.find('|'));
  };
  auto decorations = [](const GearBuild& build) {
    std::int64_t copies = 0;
    for (const auto& [id, count] : build.gems) copies += count;
    return copies;
  };
  // The walk's six, and what the complete search adds after them.
  const auto locked = search(37748828);
  ASSERT_GE(locked.size(), 6u);
  const auto unlocked = search(0);
  ASSERT_FALSE(unlocked.empty());
  EXPECT_EQ(decorations(unlocked.front()), 3);
  for (const auto& build : locked) {
    SCOPED_TRACE(describe(build));
    EXPECT_EQ(decorations(build), 2);
    const auto it = std::find_if(unlocked.begin() + 1, unlocked.end(),
                                 [&](const GearBuild& b) { return gearsOf(b) == gearsOf(build); });
    ASSERT_NE(it, unlocked.end());
    EXPECT_EQ(decorations(*it), 2);
  }
}

// The example of builds that need the bonus (the benchmark's bonus-needed set): the easy set's
// settings with two wanted skills, parts 0, 1 and 3 locked, no talisman and no weapon, and no
// result limit to speak of.
WorkerLoad bonusExample(const WorkerCache& cache) {
  return WorkerLoad(cache, conditionSet(ConditionSet::BonusNeeded, cache), 0);
}

// The bonus stage only adds builds, after every build of the walk and the complete search, which
// keep their order and their ids; and every build is valid by the oracle's checker.
TEST(SearchReference, TheBonusStageAddsBuildsAfterTheOthers) {
  QuietConsole quiet;
  std::vector<std::pair<std::string, WorkerLoad>> problems = smallReferenceProblems();
  if (installedSetLoaded("search_reference_stages")) {
    const WorkerCache cache = makeWorkerCache();
    const std::pair<const char*, ConditionSet> sets[] = {{"easy", ConditionSet::Easy},
                                                         {"medium", ConditionSet::Medium},
                                                         {"hard", ConditionSet::Hard},
                                                         {"infeasible", ConditionSet::Infeasible},
                                                         {"large limit", ConditionSet::LargeLimit}};
    for (const auto& [name, set] : sets)
      problems.emplace_back(name, WorkerLoad(cache, conditionSet(set, cache), 0));
    problems.emplace_back("skill 111 example", bonusExample(cache));
  }
  for (const auto& [name, load] : problems) {
    SCOPED_TRACE(name);
    const std::vector<std::string> without = runLines(load, 1, false);
    std::vector<GearBuild> builds;
    const std::vector<std::string> with = runLines(load, 1, true, &builds);
    ASSERT_GE(with.size(), without.size());
    EXPECT_TRUE(std::equal(without.begin(), without.end(), with.begin()));
    const oracle_checker::Checker checker(load);
    for (const auto& build : builds) EXPECT_EQ(checker.validate(build), "") << describe(build);
    std::printf("%-18s builds %4zu, added by the bonus stage %4zu\n", name.c_str(), without.size(),
                with.size() - without.size());
  }
}

// Four or more levels of skill 111 on the gears lower the need of every other wanted skill an
// armour piece carries. Here two wanted skills, three armour parts locked to pieces of the series,
// no talisman and no weapon: parts 2 and 4 decide, and many of their pieces carry skill 111 and
// no wanted skill (the preparation folds those into slot-only templates, or drops them when they
// have no slot). The oracle's checker goes over every choice a player has for the two parts: each
// one that decorations complete holds the gears of some build found, and every build is valid.
TEST(SearchReference, BuildsThatNeedTheBonusOfSkill111AreFound) {
  if (!installedSetLoaded("search_reference_bonus"))
    GTEST_SKIP() << "no installed data set: build dataset_default";
  QuietConsole quiet;
  const WorkerCache cache = makeWorkerCache();
  const WorkerLoad load = bonusExample(cache);

  const oracle_checker::Checker checker(load);
  const oracle_checker::PlayerChoices choices(load);
  BuildSimulatorWorker worker;
  const std::vector<GearBuild> builds = runToEnd(worker, load);
  std::vector<char> covered(choices.count, 0);
  bool examplePair = false;
  for (const auto& build : builds) {
    EXPECT_EQ(checker.validate(build), "") << describe(build);
    choices.markCovered(build, covered);
    examplePair = examplePair || (build.gears[2] && build.gears[2]->gearId == 41943058 && build.gears[4] &&
                                  build.gears[4]->gearId == 41943070);
  }
  std::size_t feasible = 0;
  std::size_t missed = 0;
  for (std::size_t code = 0; code < choices.count; ++code) {
    if (!checker.completable(choices.gearsOf(code))) continue;
    ++feasible;
    if (!covered[code]) ++missed;
  }
  std::printf("skill 111 example: builds %zu, choices %zu, feasible %zu, missed %zu\n", builds.size(),
              choices.count, feasible, missed);
  EXPECT_GT(feasible, 0u);
  EXPECT_EQ(missed, 0u);
  EXPECT_TRUE(examplePair) << "part 2 = 41943058 with part 4 = 41943070";
}

// Every build of every condition set shows each wanted level in its own found-build summary, whose
// rule of skill 111 (four or more armour pieces that carry it) the search follows: with an owned
// talisman of skill 111 the search used to count its level towards the bonus too, and 187 of the
// 559 builds of that set showed a wanted skill a level short.
TEST(SearchReference, EveryBuildShowsItsWantedLevelsInItsSummary) {
  if (!installedSetLoaded("search_reference_summary"))
    GTEST_SKIP() << "no installed data set: build dataset_default";
  QuietConsole quiet;
  GearBuildSummary::setTemplateSourceLookup(&BuildBranchCaches::getTemplateSourceDecor);
  const WorkerCache cache = makeWorkerCache();
  for (const NamedConditionSet& named : kConditionSets) {
    SCOPED_TRACE(named.name);
    const WorkerLoad load(cache, conditionSet(named.set, cache), 0);
    IdMap<std::int64_t> wanted;
    for (const auto& c : load.settings.conditions.skillConditions) {
      const auto it = wanted.find(c->skillId);
      if (it == wanted.end() || it->second < c->level) wanted.insert_or_assign(c->skillId, c->level);
    }
    std::vector<GearBuild> builds;
    runLines(load, 1, true, &builds);
    std::size_t shortBuilds = 0;
    for (const GearBuild& build : builds) {
      GearBuildSummary summary(build);
      summary.summary();
      bool met = true;
      for (const auto& [skill, level] : wanted) {
        const auto it = summary.skills.find(skill);
        met = met && (it == summary.skills.end() ? 0 : it->second) >= level;
      }
      if (!met && ++shortBuilds <= 3) ADD_FAILURE() << "a wanted skill short: " << describe(build);
    }
    EXPECT_EQ(shortBuilds, 0u) << "of " << builds.size();
  }
  GearBuildSummary::setTemplateSourceLookup(nullptr);
}

TEST(SearchReference, SmallProblems) {
  QuietConsole quiet;
  for (const auto& [name, load] : smallReferenceProblems()) {
    SCOPED_TRACE(name);
    check(name, runLines(load));
  }
}

// On several threads a search gives exactly the builds of one thread: the same, in the same
// order, with the same ids (the result limit of 3 of every fourth small problem included).
TEST(SearchReference, SeveralThreadsGiveTheBuildsOfOne) {
  QuietConsole quiet;
  std::vector<std::pair<std::string, WorkerLoad>> problems = smallReferenceProblems();
  // Every test loads the set into a scratch folder of its own: ctest runs them side by side.
  if (installedSetLoaded("search_reference_threads")) {
    const WorkerCache cache = makeWorkerCache();
    const std::pair<const char*, ConditionSet> sets[] = {{"easy", ConditionSet::Easy},
                                                         {"medium", ConditionSet::Medium},
                                                         {"hard", ConditionSet::Hard},
                                                         {"infeasible", ConditionSet::Infeasible}};
    for (const auto& [name, set] : sets)
      problems.emplace_back(name, WorkerLoad(cache, conditionSet(set, cache), 0));
    // Limits that fall inside the medium set's builds.
    for (const std::int64_t limit : {1, 10, 47}) {
      WorkerUserSettings settings = conditionSet(ConditionSet::Medium, cache);
      settings.conditions.maxResultConditions = limit;
      problems.emplace_back("medium at " + std::to_string(limit), WorkerLoad(cache, std::move(settings), 0));
    }
  }
  for (const auto& [name, load] : problems) {
    SCOPED_TRACE(name);
    const std::vector<std::string> one = runLines(load);
    for (const std::size_t threads : {2, 8}) {
      SCOPED_TRACE(threads);
      EXPECT_EQ(runLines(load, threads), one);
    }
  }
}

}  // namespace
