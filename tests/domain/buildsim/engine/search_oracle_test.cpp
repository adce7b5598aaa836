// The gear search against an exact checker that shares no code with the search or the solver.
//
// Seeded small jobs go through the real preparation. The checker enumerates every choice of none
// or one candidate per empty part and decides, by exhaustive assignment of real decorations to
// slots, which choices can be completed into a valid build. Every variant, with pruning on and
// off, must then be sound (every found build valid), must not record one gear set twice, and
// must cover every feasible choice with some found build's gears. Each miss is put in one kind:
//   - heuristic cut: missed only with pruning on;
//   - weapon-stage gating: missed with pruning off, found with the weapon gating off too;
//   - otherwise the search, limited to exactly the choice's gears, finds nothing either, and the
//     checker names the limit of the decoration phases that explains it: the solver never fills
//     a size-4 slot (while a reservation takes the smallest slot that fits); the capacity tests of
//     the phases; a skill's only decoration is placed for that skill alone; a slotless gear that
//     lowers nothing at its turn gets no child (its skill 111 levels would count later); what
//     remains is the weapon phase's first solution (variant 5).
// A miss that the search finds when limited to the choice's gears, but not in its full run, is a
// fault.
//
// The whole job as the program runs it is checked over the choices a player has instead
// (oracle_checker::PlayerChoices), read from the job's tables rather than from the preparation:
// armour pieces without a wanted skill are choices of their own there, with their slots and their
// skill 111 levels, and the jobs are run with and without such pieces. Every feasible choice must
// hold some build's gears.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "domain/buildsim/engine/build_branch.h"
#include "domain/buildsim/engine/oracle_checker.h"
#include "domain/buildsim/engine/oracle_job.h"
#include "domain/buildsim/engine/search_fixture.h"

namespace {

using oracle_job::BonusShape;
using oracle_job::kBonusSkill;
using oracle_job::makeBonusJob;
using oracle_job::kOracleWeaponSkill;
using oracle_job::kUnwantedSkill;
using oracle_job::makeJob;
using oracle_job::OracleJob;

using oracle_checker::Checker;
using oracle_checker::PlayerChoices;

// ---- Choices ----

struct ChoiceSpace : oracle_checker::ChoiceDigits {
  // Per part: the candidates of that part (empty when the part is fixed).
  std::array<std::vector<const GearData*>, 7> options;

  explicit ChoiceSpace(const BuildPreparation& prep) {
    for (const auto& g : prep.gears) options[static_cast<std::size_t>(g->part)].push_back(g.get());
    std::array<std::size_t, 7> sizes{};
    for (std::size_t p = 0; p < 7; ++p) sizes[p] = options[p].size();
    setSizes(sizes);
  }
  std::vector<const GearData*> gearsOf(std::size_t code) const {
    std::vector<const GearData*> gears;
    const auto pick = decode(code);
    for (std::size_t p = 0; p < 7; ++p) {
      if (pick[p] > 0) gears.push_back(options[p][pick[p] - 1]);
    }
    return gears;
  }
  // Marks every choice that holds all of a build's gears.
  void markSupersets(const GearBuild& build, std::vector<char>& covered) const {
    std::array<int, 7> fixed{};
    for (std::size_t p = 0; p < 7; ++p) {
      fixed[p] = -1;
      if (!build.gears[p]) continue;
      const auto& list = options[p];
      const auto it = std::find(list.begin(), list.end(), build.gears[p].get());
      if (it == list.end()) return;
      fixed[p] = static_cast<int>(it - list.begin()) + 1;
    }
    std::function<void(std::size_t, std::size_t, std::size_t)> walk = [&](std::size_t p, std::size_t code,
                                                                          std::size_t scale) {
      if (p == 7) {
        covered[code] = 1;
        return;
      }
      if (fixed[p] >= 0) {
        walk(p + 1, code + static_cast<std::size_t>(fixed[p]) * scale, scale * radix[p]);
        return;
      }
      for (std::size_t o = 0; o < radix[p]; ++o) walk(p + 1, code + o * scale, scale * radix[p]);
    };
    walk(0, 0, 1);
  }
};

struct Run {
  std::vector<GearBuild> builds;
  std::vector<char> covered;
};

Run search(const BuildPreparation& prep, const ChoiceSpace& space, std::int64_t variant, bool pruning,
           bool gating) {
  BuildSimulatorWorker worker;
  worker.algorithmVersion = variant;
  worker.syncTime = 0;
  worker.setNeverCut(!pruning);
  worker.setWeaponGating(gating);
  worker.setCompleteWhenEmpty(false);
  worker.preparations = {prep};
  worker.preparations.front().build = prep.build.copy();
  // Every build, not only the first ones: the limit is tested elsewhere.
  worker.preparations.front().maxResultNum = std::numeric_limits<std::int64_t>::max();
  Run run;
  const auto state = worker.start();
  EXPECT_EQ(state, BuildWorkerState::WorkFinished);
  run.builds = std::move(worker.foundBuilds);
  run.covered.assign(space.count, 0);
  for (const auto& b : run.builds) space.markSupersets(b, run.covered);
  return run;
}

// The search limited to exactly one choice's gears, in their list order.
bool findsWithin(const BuildPreparation& prep, const std::vector<const GearData*>& gears,
                 std::int64_t variant) {
  BuildPreparation limited = prep;
  limited.build = prep.build.copy();
  limited.gears.clear();
  for (const auto& g : prep.gears) {
    if (std::find(gears.begin(), gears.end(), g.get()) != gears.end()) limited.gears.push_back(g);
  }
  limited.maxResultNum = std::numeric_limits<std::int64_t>::max();
  limited.firstArmorIndex = static_cast<std::int64_t>(limited.gears.size());
  for (std::size_t i = 0; i < limited.gears.size(); ++i) {
    if (limited.gears[i]->wpSkillSV <= 0) {
      limited.firstArmorIndex = static_cast<std::int64_t>(i);
      break;
    }
  }
  BuildSimulatorWorker worker;
  worker.algorithmVersion = variant;
  worker.syncTime = 0;
  worker.setNeverCut(true);
  worker.setWeaponGating(false);
  worker.preparations = {limited};
  worker.start();
  return !worker.foundBuilds.empty();
}

struct MissCounts {
  int heuristic = 0;
  int gating = 0;
  int phaseSolverSize4 = 0;
  int phaseCapacity = 0;
  int phaseUniqueSecond = 0;
  int slotlessSkip = 0;
  int phaseOther = 0;
  int faults = 0;
  int feasible = 0;
  int builds = 0;
};

std::string gearSetKey(const GearBuild& b) {
  std::string key;
  for (const auto& g : b.gears) key += std::to_string(reinterpret_cast<std::uintptr_t>(g.get())) + ",";
  return key;
}

// Whether the choice needs a slotless gear that the walk places without a child because, at its
// turn (after the choice's gears before it in the list), it lowers no requirement: skill 111
// levels lower needs only once the armour carrying those skills is in place.
bool needsSkippedSlotlessGear(const Checker& checker, const BuildPreparation& prep,
                              const std::vector<const GearData*>& gears) {
  std::vector<const GearData*> ordered;
  for (const auto& g : prep.gears) {
    if (std::find(gears.begin(), gears.end(), g.get()) != gears.end()) ordered.push_back(g.get());
  }
  for (std::size_t k = 0; k < ordered.size(); ++k) {
    const GearData* g = ordered[k];
    if (g->slotNumL1Sum + g->slotNumL2Sum != 0) continue;
    std::vector<const GearData*> before(ordered.begin(), ordered.begin() + static_cast<long>(k));
    std::vector<const GearData*> with = before;
    with.push_back(g);
    if (checker.requiredValues(with) != checker.requiredValues(before)) continue;
    std::vector<const GearData*> without;
    for (const GearData* other : gears) {
      if (other != g) without.push_back(other);
    }
    if (!checker.completable(checker.needsOf(without), Checker::slotsOf(without))) return true;
  }
  return false;
}

void checkSeed(std::uint32_t seed, std::map<std::string, MissCounts>& report) {
  SCOPED_TRACE("seed " + std::to_string(seed));
  const OracleJob oracle = makeJob(seed);
  const WorkerLoad load = oracle.job.load();
  const Checker checker(load);

  for (std::int64_t variant : {5, 4, 3}) {
    WorkerLoad variantLoad = load;
    variantLoad.settings.algorithmVersion = variant;
    const BuildPreparation prep = BuildBranch::analyze(variantLoad).front();
    const ChoiceSpace space(prep);
    std::vector<char> feasible(space.count, 0);
    for (std::size_t code = 0; code < space.count; ++code) {
      const auto gears = space.gearsOf(code);
      feasible[code] = checker.completable(checker.needsOf(gears), Checker::slotsOf(gears)) ? 1 : 0;
    }

    const Run ungated = search(prep, space, variant, false, false);
    for (bool pruning : {true, false}) {
      const std::string name = "V" + std::to_string(variant) + (pruning ? " pruning on" : " pruning off");
      SCOPED_TRACE(name);
      MissCounts& counts = report[name];
      const Run run = search(prep, space, variant, pruning, true);
      const Run unpruned = pruning ? search(prep, space, variant, false, true) : Run{};
      counts.builds += static_cast<int>(run.builds.size());
      std::set<std::string> sets;
      for (const auto& b : run.builds) {
        EXPECT_EQ(checker.validate(b), "") << describe(b);
        EXPECT_TRUE(sets.insert(gearSetKey(b)).second) << "gear set recorded twice: " << describe(b);
      }
      for (std::size_t code = 0; code < space.count; ++code) {
        if (!feasible[code]) continue;
        ++counts.feasible;
        if (run.covered[code]) continue;
        if (pruning && unpruned.covered[code]) {
          ++counts.heuristic;
        } else if (ungated.covered[code]) {
          ++counts.gating;
        } else if (findsWithin(prep, space.gearsOf(code), variant)) {
          ++counts.faults;
          ADD_FAILURE() << "missed although the search finds it within its gears: choice " << code;
        } else {
          const auto gears = space.gearsOf(code);
          if (!checker.completable(checker.needsOf(gears), Checker::slotsOf(gears), true)) {
            ++counts.phaseSolverSize4;
          } else if (!checker.passesCapacityTests(gears)) {
            ++counts.phaseCapacity;
          } else if (const auto need = checker.needsOf(gears);
                     !checker.uniqueSecondSkillsIgnored(need).completable(need, Checker::slotsOf(gears),
                                                                          true)) {
            ++counts.phaseUniqueSecond;
          } else if (needsSkippedSlotlessGear(checker, prep, gears)) {
            ++counts.slotlessSkip;
          } else {
            ++counts.phaseOther;
          }
        }
      }
    }
  }
}

void printReport(const std::map<std::string, MissCounts>& report) {
  for (const auto& [name, c] : report) {
    std::printf(
        "%-18s builds %6d  feasible %7d  heuristic %6d  gating %6d  size-4 %5d  capacity %5d  unique %5d  "
        "slotless %5d  weapon phase %5d  faults %d\n",
        name.c_str(), c.builds, c.feasible, c.heuristic, c.gating, c.phaseSolverSize4, c.phaseCapacity,
        c.phaseUniqueSecond, c.slotlessSkip, c.phaseOther, c.faults);
  }
}

// The whole job as the program runs it (the walk, then the complete search), over every choice a
// player has (PlayerChoices: the gear of the job's tables that the conditions allow, armour pieces
// without a wanted skill included): the feasible choices no build's gears cover, by what explains
// them. The walk's own kinds of miss are those of SeededJobs; the complete search must make up for
// every one of them, and for the choices that need skill 111 of gear without a wanted skill.
struct JobMisses {
  int feasible = 0;
  int builds = 0;
  int walkOnlySize4 = 0;
  int walkOnlyUnique = 0;
  int bonusOfSlotOnlyGear = 0;
  int otherwise = 0;
  int missed = 0;
};

// The gears with the skill 111 levels of those without a wanted skill taken off.
std::vector<std::shared_ptr<GearData>> withoutTheirBonus(const Checker& checker,
                                                         const std::vector<const GearData*>& gears) {
  std::vector<std::shared_ptr<GearData>> out;
  for (const GearData* g : gears) {
    auto copy = std::make_shared<GearData>(*g);
    const bool wanted = std::any_of(copy->skills.begin(), copy->skills.end(), [&](const auto& entry) {
      return entry.first != kBonusSkill && entry.second > 0 &&
             std::find(checker.wantedIds.begin(), checker.wantedIds.end(), entry.first) !=
                 checker.wantedIds.end();
    });
    if (!wanted) copy->skills.erase(kBonusSkill);
    out.push_back(copy);
  }
  return out;
}

void checkWholeJob(const OracleJob& oracle, const std::string& name, std::int64_t variant, JobMisses& misses) {
  SCOPED_TRACE("whole job, " + name + " V" + std::to_string(variant));
  WorkerLoad load = oracle.job.load();
  load.settings.algorithmVersion = variant;
  load.settings.conditions.maxResultConditions = std::numeric_limits<std::int64_t>::max();
  const Checker checker(load);
  const PlayerChoices choices(load);
  BuildSimulatorWorker worker;
  std::vector<char> covered(choices.count, 0);
  for (const auto& b : runToEnd(worker, load)) {
    EXPECT_EQ(checker.validate(b), "") << describe(b);
    ++misses.builds;
    choices.markCovered(b, covered);
  }
  for (std::size_t code = 0; code < choices.count; ++code) {
    const auto gears = choices.gearsOf(code);
    const auto need = checker.needsOf(gears);
    const auto slots = Checker::slotsOf(gears);
    if (!checker.completable(need, slots)) continue;
    ++misses.feasible;
    if (covered[code]) continue;
    ++misses.missed;
    const auto plain = withoutTheirBonus(checker, gears);
    std::vector<const GearData*> plainGears;
    for (const auto& g : plain) plainGears.push_back(g.get());
    if (!checker.completable(plainGears)) {
      ++misses.bonusOfSlotOnlyGear;
    } else if (!checker.completable(need, slots, true)) {
      ++misses.walkOnlySize4;
    } else if (!checker.uniqueSecondSkillsIgnored(need).completable(need, slots, true)) {
      ++misses.walkOnlyUnique;
    } else {
      ++misses.otherwise;
    }
  }
}

TEST(SearchOracle, SeededJobs) {
  // A fixed seed set for every run; OLLARO_ORACLE_SEEDS=n sweeps n more on demand.
  std::vector<std::uint32_t> seeds;
  for (std::uint32_t s = 1; s <= 40; ++s) seeds.push_back(s);
  if (const char* extra = std::getenv("OLLARO_ORACLE_SEEDS")) {
    const auto n = static_cast<std::uint32_t>(std::strtoul(extra, nullptr, 10));
    for (std::uint32_t s = 0; s < n; ++s) seeds.push_back(1000 + s);
  }
  QuietConsole quiet;
  std::map<std::string, MissCounts> report;
  JobMisses whole;
  for (std::uint32_t seed : seeds) {
    checkSeed(seed, report);
    const std::string name = "seed " + std::to_string(seed);
    const std::pair<std::string, OracleJob> jobs[] = {
        {name, makeJob(seed)},
        {name + " with bonus pieces", makeJob(seed, true)},
        {name + " with bonus pieces, no wanted skill on armour", makeBonusJob(seed, BonusShape::kUnarmoured)},
        {name + " with bonus pieces and a talisman of skill 111", makeBonusJob(seed, BonusShape::kTalisman)}};
    for (const auto& [label, oracle] : jobs) {
      for (std::int64_t variant : {5, 4, 3}) checkWholeJob(oracle, label, variant, whole);
    }
  }
  printReport(report);
  std::printf(
      "whole jobs (walk, then complete search): builds %d  feasible %d  missed %d: skill 111 of gear "
      "without a wanted skill %d, size-4 %d, sole decoration %d, otherwise %d\n",
      whole.builds, whole.feasible, whole.missed, whole.bonusOfSlotOnlyGear, whole.walkOnlySize4,
      whole.walkOnlyUnique, whole.otherwise);
  // Gating, pruning, the size-4 rule, the sole decoration's second skill and the preparation's
  // slot-only templates all hide builds that exist: the search's later stages make up for every
  // one.
  EXPECT_EQ(whole.missed, 0);
}

// Problem by problem: every seeded problem that has a build within the solver's deliberate limits
// (no size-4 slot filled, a skill's only decoration placed for that skill alone) among the choices
// a player has is answered with one. The problems are the oracle's jobs, each also with every
// wanted level one higher, with a game talisman of the weapon skill only (which the gear search's
// preparation leaves out), with armour pieces of skill 111 and no wanted skill, and with those and
// no wanted skill on the other armour or a talisman of skill 111 (makeBonusJob). The share of
// feasible problems answered with no build is printed with the complete search off and on; on, it
// must be 0, and every build it records valid; and no infeasible one is answered with a build.
TEST(SearchOracle, ProblemsWithABuildAreAnsweredWithOne) {
  QuietConsole quiet;
  int feasibleCount = 0;
  int problems = 0;
  int missedWithout = 0;
  int missedWith = 0;
  int answeredInfeasible = 0;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    for (int shape = 0; shape < 6; ++shape) {
      OracleJob oracle = shape == 4   ? makeBonusJob(seed, BonusShape::kUnarmoured)
                         : shape == 5 ? makeBonusJob(seed, BonusShape::kTalisman)
                                      : makeJob(seed, shape == 3);
      if (shape == 1) {
        for (auto& wanted : oracle.job.preset.skill) wanted->level += 1;
      } else if (shape == 2) {
        oracle.job.amulet(3900, {{kOracleWeaponSkill, 2}});
      }
      SCOPED_TRACE("seed " + std::to_string(seed) + " shape " + std::to_string(shape));
      const WorkerLoad load = oracle.job.load();
      const Checker checker(load);
      const PlayerChoices choices(load);
      bool feasible = false;
      bool anyBuild = false;
      for (std::size_t code = 0; code < choices.count && !feasible; ++code) {
        const auto gears = choices.gearsOf(code);
        const auto need = checker.needsOf(gears);
        feasible = checker.uniqueSecondSkillsIgnored(need).completable(need, Checker::slotsOf(gears), true);
        anyBuild = anyBuild || feasible || checker.completable(need, Checker::slotsOf(gears));
      }
      ++problems;
      if (!anyBuild) {
        // No choice a player has is completed at all: the search finds nothing either.
        BuildSimulatorWorker worker;
        if (!runToEnd(worker, load).empty()) ++answeredInfeasible;
        continue;
      }
      if (!feasible) continue;
      ++feasibleCount;
      for (bool complete : {false, true}) {
        BuildSimulatorWorker worker;
        worker.setCompleteWhenEmpty(complete);
        const auto builds = runToEnd(worker, load);
        for (const auto& b : builds) EXPECT_EQ(checker.validate(b), "") << describe(b);
        if (builds.empty()) ++(complete ? missedWith : missedWithout);
      }
    }
  }
  std::printf(
      "problems %d, feasible %d; answered with no build: %d without the complete search, %d with it; "
      "infeasible answered with a build %d\n",
      problems, feasibleCount, missedWithout, missedWith, answeredInfeasible);
  EXPECT_GT(feasibleCount, 0);
  EXPECT_EQ(missedWith, 0);
  EXPECT_EQ(answeredInfeasible, 0);
}

// A build by the list positions of its gears (two candidates may look alike), and its
// decorations.
std::vector<std::string> byPosition(const std::vector<GearBuild>& builds, const BuildPreparation& prep) {
  std::vector<std::string> out;
  for (const auto& b : builds) {
    std::string text;
    for (const auto& g : b.gears) {
      const auto it = std::find(prep.gears.begin(), prep.gears.end(), g);
      text += g ? std::to_string(it - prep.gears.begin()) + " " : "- ";
    }
    out.push_back(text + describe(b));
  }
  return out;
}

// Whether build `a` holds every gear of build `b`, both as byPosition writes them (the positions,
// then the gears by what they are).
bool holdsGearsOf(const std::string& a, const std::string& b) {
  std::istringstream as(a);
  std::istringstream bs(b);
  std::string at;
  std::string bt;
  for (int token = 0; token < 14; ++token) {
    as >> at;
    bs >> bt;
    if (token >= 7 && bt != "-" && bt != at) return false;
  }
  return true;
}

TEST(SearchOracle, SlicedEqualsUnsliced) {
  // Stopping every N level entries and resuming gives the builds of an unsliced run: the same
  // sequence with pruning off; with pruning on the same set.
  QuietConsole quiet;
  int extraWithPruning = 0;
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    SearchJob job = makeJob(seed).job;
    job.preset.max = 1000000;
    for (std::int64_t variant : {5, 4, 3}) {
      job.algorithmVersion = variant;
      for (bool pruning : {false, true}) {
        SCOPED_TRACE("seed " + std::to_string(seed) + " V" + std::to_string(variant) +
                     (pruning ? " pruning" : ""));
        BuildSimulatorWorker reference;
        reference.setNeverCut(!pruning);
        const auto expected = byPosition(runToEnd(reference, job.load()), reference.preparation);
        SearchJob sliced = job;
        sliced.syncTime = 1;
        for (std::int64_t n : {1, 7, 100}) {
          SteppedWorker worker(n);
          worker->setNeverCut(!pruning);
          const auto builds = runToEnd(*worker, sliced.load());
          const auto got = byPosition(builds, worker->preparation);
          if (pruning) {
            // A resumed level has forgotten which of its gears led nowhere, so the walk may try
            // (and find) more; it never finds less. The complete search after it leaves out the
            // choices those extra builds hold: every build of the unsliced run is found, or holds
            // the gears of one that is.
            const std::set<std::string> all(got.begin(), got.end());
            EXPECT_EQ(all.size(), got.size()) << "every " << n;
            for (const auto& e : expected) {
              const bool held =
                  all.count(e) == 1 || std::any_of(got.begin(), got.end(),
                                                   [&](const std::string& g) { return holdsGearsOf(e, g); });
              EXPECT_TRUE(held) << e << " every " << n;
            }
            extraWithPruning += static_cast<int>(got.size() - expected.size());
          } else {
            EXPECT_EQ(got, expected) << "every " << n;
          }
        }
      }
    }
  }
  std::printf("builds found beyond the unsliced run's, with pruning on: %d\n", extraWithPruning);
}

}  // namespace
