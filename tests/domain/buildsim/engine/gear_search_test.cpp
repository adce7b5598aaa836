#include <gtest/gtest.h>

#include <set>

#include "base/sdk/core/json_io.h"
#include "domain/buildsim/engine/build_branch.h"
#include "domain/buildsim/engine/search_fixture.h"

namespace {

constexpr std::int64_t kWeaponSkill = 1;

std::shared_ptr<GearData> gear(std::int64_t part, IdMap<std::int64_t> skills) {
  auto g = std::make_shared<GearData>();
  g->part = part;
  g->skills = std::move(skills);
  return g;
}

// A worker holding a job's preparation with its search begun, not yet run.
struct Prepared {
  explicit Prepared(const SearchJob& job, std::int64_t variant = 5) {
    WorkerLoad load = job.load();
    load.settings.algorithmVersion = variant;
    worker.load = load;
    worker.initLoad();
    worker.syncTime = 0;
    worker.handleNextPreparation();
  }
  RecursiveOperation& top() { return *worker.operation; }
  const BuildPreparation& prep() { return worker.preparation; }

  BuildSimulatorWorker worker;
};

std::vector<std::string> describeAll(const std::vector<GearBuild>& builds) {
  std::vector<std::string> out;
  for (const auto& b : builds) out.push_back(describe(b));
  return out;
}

// ---- Missing levels and required values ----

TEST(GearSearch, NeedsWithTheBonusSkill) {
  SearchJob job;
  job.skill(kWeaponSkill, 3).skill(111).skill(2).skill(3).skill(4);
  job.decor(10, 1, kWeaponSkill, 2, 0, 0, SearchJob::kWeaponKind)
      .decor(11, 1, 2, 1)
      .decor(12, 1, 3, 1)
      .decor(13, 1, 4, 1);
  job.want(kWeaponSkill, 2).want(111, 7).want(2, 4).want(3, 3).want(4, 1);
  job.preset.emptyslot[4] = 1;  // a weapon-type slot of size 1
  job.preset.emptyslot[1] = 1;  // an armour-type slot of size 2
  QuietConsole quiet;
  BuildSimulatorWorker worker;
  worker.preparation = BuildBranch::analyze(job.load()).front();

  // An empty build misses every wanted level, and its required values add the reserved slots.
  GearBuild empty;
  const auto none = worker.getNeedSkillLevel(empty);
  EXPECT_EQ(none.at(kWeaponSkill), 2);
  EXPECT_EQ(none.at(111), 7);
  const auto required = worker.getRequiredSv(empty);
  EXPECT_DOUBLE_EQ(required[0], 0.5 * 2 + 1.0);
  EXPECT_DOUBLE_EQ(required[1], 100.0 * 7 + 1.0 * 4 + 1.0 * 3 + 1.0 * 1 + 1.0);

  // 111 at 3 in total: no bonus.
  GearBuild three;
  three.gears[0] = gear(0, {{111, 1}, {2, 1}});
  three.gears[1] = gear(1, {{111, 1}});
  three.gears[2] = gear(2, {{111, 1}});
  three.gears[5] = gear(5, {{3, 1}});
  const auto n3 = worker.getNeedSkillLevel(three);
  EXPECT_EQ(n3.at(111), 4);
  EXPECT_EQ(n3.at(2), 3);
  EXPECT_EQ(n3.at(3), 2);

  // 111 at 5: the skills armour carries need 2 less, 111 itself and a talisman-only skill not;
  // a skill beyond its wanted level needs 0.
  GearBuild five = three;
  five.gears[3] = gear(3, {{111, 1}});
  five.gears[4] = gear(4, {{111, 1}});
  five.gears[5] = gear(5, {{3, 1}, {4, 3}});
  const auto n5 = worker.getNeedSkillLevel(five);
  EXPECT_EQ(n5.at(111), 2);
  EXPECT_EQ(n5.at(2), 1);
  EXPECT_EQ(n5.at(3), 2);
  EXPECT_EQ(n5.at(4), 0);
  // In the wanted skills' order.
  std::vector<std::int64_t> order;
  for (const auto& [id, level] : n5) order.push_back(id);
  EXPECT_EQ(order, (std::vector<std::int64_t>{kWeaponSkill, 111, 2, 3, 4}));
}

// ---- The resumable frame ----

// Skill 2 wanted at 2; two armour pieces each give 1 and a slot; decorations give the rest.
SearchJob twoPieceJob() {
  SearchJob job;
  job.skill(2).decor(10, 1, 2, 1);
  job.armour(100, 0, {1, 0, 0}, {{2, 1}});
  job.armour(101, 1, {1, 0, 0}, {{2, 1}});
  job.armour(102, 2, {1, 0, 0}, {{2, 1}});
  job.want(2, 2);
  return job;
}

std::vector<std::string> unsliced(const SearchJob& job, bool pruning = true) {
  BuildSimulatorWorker worker;
  worker.setNeverCut(!pruning);
  return describeAll(runToEnd(worker, job.load()));
}

TEST(GearSearch, ResumeAtTheLevelThatStopped) {
  QuietConsole quiet;
  const SearchJob job = twoPieceJob();
  const auto expected = unsliced(job);
  ASSERT_FALSE(expected.empty());
  SearchJob sliced = job;
  sliced.syncTime = 1;

  {
    // The first child is stopped at its entry, still in state 0: it resumes there.
    SteppedWorker worker(1);
    worker->load = sliced.load();
    worker->initLoad();
    ASSERT_EQ(worker->start(), BuildWorkerState::WorkTimerFired);
    ASSERT_EQ(worker->snapshots.size(), 2u);
    EXPECT_EQ(worker->snapshots.at(1).n, RecursiveOperation::kCallChild);
    EXPECT_EQ(worker->snapshots.at(2).n, RecursiveOperation::kStart);
    EXPECT_EQ(worker->snapshots.at(2).depth, 2);
    std::vector<GearBuild> builds = std::move(worker->foundBuilds);
    worker->foundBuilds.clear();
    worker.clockPtr->setFresh(-1);
    EXPECT_EQ(worker->restore(), BuildWorkerState::WorkFinished);
    for (auto& b : worker->foundBuilds) builds.push_back(std::move(b));
    EXPECT_EQ(describeAll(builds), expected);
  }
  {
    // A stop at the top level's entry leaves one snapshot, and restoring makes a single level.
    SteppedWorker worker(0);
    worker->load = sliced.load();
    worker->initLoad();
    ASSERT_EQ(worker->start(), BuildWorkerState::WorkTimerFired);
    ASSERT_EQ(worker->snapshots.size(), 1u);
    EXPECT_EQ(worker->snapshots.at(1).n, RecursiveOperation::kStart);
    worker.clockPtr->setFresh(-1);
    bool first = true;
    worker.clockPtr->onEntry = [&](const BuildSimulatorWorker& w) {
      if (first) {
        EXPECT_EQ(w.operation->operation, nullptr);
      }
      first = false;
    };
    EXPECT_EQ(worker->restore(), BuildWorkerState::WorkFinished);
    EXPECT_EQ(describeAll(worker->foundBuilds), expected);
  }
}

TEST(GearSearch, ResumeAfterTheResultLimit) {
  QuietConsole quiet;
  SearchJob job = twoPieceJob();
  job.preset.max = 1;
  BuildSimulatorWorker worker;
  worker.load = job.load();
  worker.initLoad();
  // The first child records a build; the next level to start stops at the limit.
  ASSERT_EQ(worker.start(), BuildWorkerState::WorkResultsLimit);
  EXPECT_EQ(worker.foundBuilds.size(), 1u);
  EXPECT_EQ(worker.limitStopCount, 1);
  ASSERT_EQ(worker.snapshots.size(), 2u);
  EXPECT_EQ(worker.snapshots.at(2).n, RecursiveOperation::kAtLimit);
  // It resumes past the limit test and records one build beyond the limit.
  EXPECT_EQ(worker.restore(), BuildWorkerState::WorkResultsLimit);
  EXPECT_EQ(worker.foundBuilds.size(), 2u);
}

// Skill 2 wanted at 2, given in full by the locked chest piece.
SearchJob satisfiedJob() {
  SearchJob job = twoPieceJob();
  job.armour(103, 0, {}, {{2, 2}});
  job.preset.lockGear[0] = 103;
  return job;
}

TEST(GearSearch, SatisfiedPreparationYieldsOnceAtTheTop) {
  QuietConsole quiet;
  SearchJob job = satisfiedJob();
  job.preset.max = 1;
  BuildSimulatorWorker worker;
  worker.load = job.load();
  worker.initLoad();
  // The one build is recorded by the top level, with every unlocked position empty; a limit of
  // 1 still ends the search as finished.
  EXPECT_EQ(worker.start(), BuildWorkerState::WorkFinished);
  ASSERT_EQ(worker.foundBuilds.size(), 1u);
  EXPECT_EQ(describe(worker.foundBuilds[0]), "103/0 - - - - - - |");
  EXPECT_EQ(worker.counters.levelEntries, 2);

  // Stopped at its second entry, the top level keeps state 4 and then finishes.
  SearchJob sliced = satisfiedJob();
  sliced.syncTime = 1;
  SteppedWorker stepped(1);
  stepped->load = sliced.load();
  stepped->initLoad();
  ASSERT_EQ(stepped->start(), BuildWorkerState::WorkTimerFired);
  ASSERT_EQ(stepped->snapshots.size(), 1u);
  EXPECT_EQ(stepped->snapshots.at(1).n, RecursiveOperation::kYielded);
  stepped.clockPtr->setFresh(-1);
  EXPECT_EQ(stepped->restore(), BuildWorkerState::WorkFinished);
  EXPECT_EQ(stepped->foundBuilds.size(), 1u);
}

TEST(GearSearch, NoWeaponRequirementPlacesNoWeaponValue) {
  // No weapon skill is wanted; the owned talisman with a weapon-type slot also gives a
  // candidate with weapon-skill value, which must never be placed.
  SearchJob job = twoPieceJob();
  job.ownTalisman(7, {{2, 1}}, {1, 1, 0}, {1, 0, 0});
  QuietConsole quiet;
  BuildSimulatorWorker worker;
  worker.setNeverCut(true);
  const auto builds = runToEnd(worker, job.load());
  int weaponValued = 0;
  const BuildPreparation prep = BuildBranch::analyze(job.load()).front();
  for (const auto& g : prep.gears) weaponValued += g->wpSkillSV > 0;
  ASSERT_EQ(weaponValued, 1);
  bool talisman = false;
  for (const auto& b : builds) {
    for (const auto& g : b.gears) {
      if (!g) continue;
      EXPECT_LE(g->wpSkillSV, 0.0) << describe(b);
      talisman = talisman || g->part == 5;
    }
  }
  EXPECT_TRUE(talisman);
}

TEST(GearSearch, SlotlessCandidateThatLowersNothingHasNoChild) {
  // Skill 2 is met by the locked piece; skill 3 has no decoration. The only candidate gives
  // skill 2 again and has no slot.
  SearchJob job;
  job.skill(2).skill(3).decor(10, 1, 2, 1);
  job.armour(100, 0, {}, {{2, 1}});
  job.armour(101, 1, {}, {{2, 1}});
  job.preset.lockGear[0] = 100;
  job.want(2, 1).want(3, 1);
  QuietConsole quiet;
  BuildSimulatorWorker worker;
  worker.setNeverCut(true);
  worker.load = job.load();
  worker.initLoad();
  EXPECT_EQ(worker.start(), BuildWorkerState::WorkFinished);
  ASSERT_EQ(worker.preparation.gears.size(), 1u);
  EXPECT_TRUE(worker.foundBuilds.empty());
  // The top level ends its walk and finishes: two entries, no child.
  EXPECT_EQ(worker.counters.levelEntries, 2);
  EXPECT_EQ(worker.operation->invalidGears[1], (std::vector<std::int64_t>{0}));
}

TEST(GearSearch, TakingOutTheWeaponSetGearClearsIt) {
  // Two talismans give the weapon skill; two armour pieces give the rest.
  SearchJob job;
  job.skill(kWeaponSkill, 3).skill(2);
  job.decor(10, 1, kWeaponSkill, 1, 0, 0, SearchJob::kWeaponKind).decor(11, 1, 2, 1);
  job.amulet(300, {{kWeaponSkill, 1}, {2, 1}}).amulet(301, {{kWeaponSkill, 1}, {2, 1}});
  job.armour(100, 0, {1, 0, 0}, {{2, 1}}).armour(101, 1, {1, 0, 0}, {{2, 1}});
  job.want(kWeaponSkill, 1).want(2, 2);
  job.syncTime = 1;
  QuietConsole quiet;
  struct Seen {
    bool t300, t301, a100, a101, found;
  };
  std::vector<Seen> seen;
  SteppedWorker worker;
  worker.clockPtr->onEntry = [&](const BuildSimulatorWorker& w) {
    const auto& gears = w.preparation.build.gears;
    auto has = [&](std::size_t part, std::int64_t id) { return gears[part] && gears[part]->gearId == id; };
    seen.push_back({has(5, 300), has(5, 301), has(0, 100), has(1, 101), w.preparation.build.findWeaponSet});
  };
  runToEnd(*worker, job.load());
  bool afterArmourOut = false;
  bool afterTalismanOut = false;
  for (const auto& s : seen) {
    // The second armour piece, the first taken out: the set stays.
    if (s.t300 && s.a101 && !s.a100) afterArmourOut = afterArmourOut || s.found;
    // The second talisman's level, entered after the first talisman was taken out: the set went
    // with it.
    if (s.t301 && !afterTalismanOut) {
      afterTalismanOut = true;
      EXPECT_FALSE(s.found);
    }
  }
  EXPECT_TRUE(afterArmourOut);
  EXPECT_TRUE(afterTalismanOut);
}

// ---- The final phase's slots and stock ----

struct Observed {
  std::vector<Solver::FreeSlots> slots;
};

TEST(GearSearch, ReservationsAndStockOfTheFinalPhase) {
  QuietConsole quiet;
  SearchJob base;
  base.skill(2).decor(10, 1, 2, 1).decor(11, 1, 2, 1);
  base.armour(100, 0, {1, 0, 0});
  base.weapon(200, {2, 0, 0});
  base.preset.lockGear[0] = 100;
  base.preset.weapon = SharedList<std::int64_t>{0, 200, 0};
  base.want(2, 1);
  {
    // A weapon-type reservation of size 1 takes the weapon's size-2 slot.
    SearchJob job = base;
    job.preset.emptyslot[4] = 1;
    BuildSimulatorWorker worker;
    Observed seen;
    worker.solveObserver = [&](const Solver::SkillNeeds&, const DecorStock&, const Solver::FreeSlots& slots) {
      seen.slots.push_back(slots);
    };
    runToEnd(worker, job.load());
    ASSERT_FALSE(seen.slots.empty());
    const Solver::FreeSlots expected{{{0, 0, 0, 0, 0}, {0, 1, 0, 0, 0}}};
    EXPECT_EQ(seen.slots.back(), expected);
  }
  {
    // An armour-type reservation of size 4 with no such slot: no decoration is tried and no
    // build recorded, where without it one is.
    BuildSimulatorWorker control;
    EXPECT_EQ(runToEnd(control, base.load()).size(), 1u);
    SearchJob job = base;
    job.preset.emptyslot[3] = 1;
    BuildSimulatorWorker worker;
    EXPECT_TRUE(runToEnd(worker, job.load()).empty());
    EXPECT_EQ(worker.counters.solverCalls, 0);
  }
  {
    // Owned decorations with other decorations allowed 999 each: a number 0 gives 0 copies.
    SearchJob job = base;
    job.preset.decor = SharedList<std::int64_t>{0, 0, 0};
    job.userDecors.insert_or_assign(10, 0);
    BuildSimulatorWorker worker;
    std::map<std::int64_t, std::int64_t> stock;
    worker.solveObserver = [&](const Solver::SkillNeeds&, const DecorStock& s, const Solver::FreeSlots&) {
      for (const auto& e : s.entries()) stock[e.decor->gemId] = e.count;
    };
    runToEnd(worker, job.load());
    EXPECT_EQ(stock.at(10), 0);
    EXPECT_EQ(stock.at(11), 999);
  }
}

// ---- Double use of the weapon phase's decorations ----

TEST(GearSearch, WeaponPhaseDecorationsAreNotUsedTwice) {
  // Decoration 10 gives the weapon skill and skill 2; it is owned once and the weapon has one
  // slot. The weapon phase places it (as the template of the weapon skill); without the mend the
  // final phase places it again, into the same slot, for skill 2.
  SearchJob job;
  job.skill(kWeaponSkill, 3).skill(2);
  job.decor(10, 1, kWeaponSkill, 1, 2, 1, SearchJob::kWeaponKind);
  job.decor(11, 1, kWeaponSkill, 1, 0, 0, SearchJob::kWeaponKind);
  job.own(10, 1).own(11, 0);
  job.armour(100, 0, {1, 0, 0});
  job.weapon(200, {1, 0, 0});
  job.preset.lockGear[0] = 100;
  job.preset.weapon = SharedList<std::int64_t>{0, 200, 0};
  job.want(kWeaponSkill, 1).want(2, 1);
  QuietConsole quiet;

  BuildSimulatorWorker asFirstWritten;
  asFirstWritten.setMendDoubleUse(false);
  const auto overFull = runToEnd(asFirstWritten, job.load());
  ASSERT_EQ(overFull.size(), 1u);
  // Two decorations for the one weapon-type slot, both copies of the one owned decoration.
  EXPECT_EQ(describe(overFull[0]), "100/0 - - - - - 200/6 | 10x1 -11x1");

  BuildSimulatorWorker mended;
  mended.setCompleteWhenEmpty(false);
  EXPECT_TRUE(runToEnd(mended, job.load()).empty());

  // The decoration gives both skills at once: placed once in the one slot, it completes the
  // build, which the complete search finds.
  BuildSimulatorWorker complete;
  EXPECT_EQ(describeAll(runToEnd(complete, job.load())),
            (std::vector<std::string>{"100/0 - - - - - 200/6 | 10x1"}));
}

// ---- The job run ----

// Several builds: skill 2 at 3 from three pieces with slots.
SearchJob manyBuildsJob() {
  SearchJob job = twoPieceJob();
  job.armour(103, 3, {1, 1, 0}, {{2, 1}});
  job.armour(104, 4, {2, 0, 0}, {{2, 1}});
  job.preset.emptyslot[0] = 1;
  job.want(2, 3);
  return job;
}

// ---- The complete search ----

TEST(GearSearch, ATalismanOfWeaponSkillsOnlyCompletesABuild) {
  // Only the weapon and a game talisman of the weapon skill alone reach its level; the gear
  // search's preparation leaves such talismans out, so that search ends without a build. The
  // complete search answers with the build.
  SearchJob job;
  job.skill(kWeaponSkill, 3);
  job.decor(10, 1, kWeaponSkill, 1, 0, 0, SearchJob::kWeaponKind);
  job.weapon(4000, {1, 0, 0});
  job.amulet(3000, {{kWeaponSkill, 2}});
  job.want(kWeaponSkill, 3);
  QuietConsole quiet;
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "complete search" : "gear search only");
    BuildSimulatorWorker worker;
    worker.setCompleteWhenEmpty(complete);
    const auto builds = runToEnd(worker, job.load());
    if (!complete) {
      EXPECT_TRUE(builds.empty());
      continue;
    }
    EXPECT_EQ(describeAll(builds), (std::vector<std::string>{"- - - - - 3000/5 4000/6 | 10x1"}));
    EXPECT_EQ(worker.counters.completeSearches, 1);
  }
}

TEST(GearSearch, BuildsWithATalismanOfWeaponSkillsOnlyFollowTheWalks) {
  // The walk finds the weapon with three decorations; a game talisman of the weapon skill alone,
  // which the walk's preparation leaves out, needs only one. Its build comes after the walk's.
  SearchJob job;
  job.skill(kWeaponSkill, 3);
  job.decor(10, 1, kWeaponSkill, 1, 0, 0, SearchJob::kWeaponKind);
  job.weapon(4000, {1, 1, 1});
  job.amulet(3000, {{kWeaponSkill, 2}});
  job.want(kWeaponSkill, 3);
  QuietConsole quiet;
  BuildSimulatorWorker worker;
  EXPECT_EQ(describeAll(runToEnd(worker, job.load())),
            (std::vector<std::string>{"- - - - - - 4000/6 | 10x3", "- - - - - 3000/5 4000/6 | 10x1"}));
}

TEST(GearSearch, EveryTalismanOfWeaponSkillsOnlyGivesItsBuildWithTheFewestDecorations) {
  // Talisman 3001 is at least as good as 3000, yet 3000 gives a build of its own; and 3000's
  // build takes the one size-2 decoration of two levels, not two of one level.
  SearchJob job;
  job.skill(kWeaponSkill, 3);
  job.decor(10, 1, kWeaponSkill, 1, 0, 0, SearchJob::kWeaponKind);
  job.decor(11, 2, kWeaponSkill, 2, 0, 0, SearchJob::kWeaponKind);
  job.weapon(4000, {2, 1, 1});
  job.amulet(3000, {{kWeaponSkill, 1}}).amulet(3001, {{kWeaponSkill, 2}});
  job.want(kWeaponSkill, 3);
  QuietConsole quiet;
  BuildSimulatorWorker worker;
  const auto builds = describeAll(runToEnd(worker, job.load()));
  ASSERT_EQ(builds.size(), 3u);
  EXPECT_EQ(builds[1], "- - - - - 3001/5 4000/6 | 10x1");
  EXPECT_EQ(builds[2], "- - - - - 3000/5 4000/6 | 11x1");
}

TEST(GearSearch, CompleteSearchUsesEverySlotAndEverySkillOfADecoration) {
  // The decoration solver leaves size-4 slots empty and places a skill's only decoration for that
  // skill alone; a build either way blocks is still found.
  struct Case {
    const char* name;
    std::function<void(SearchJob&)> shape;
    std::vector<std::string> builds;
  };
  const std::vector<Case> cases = {
      {"a size-4 slot takes a size-1 decoration",
       [](SearchJob& job) {
         job.skill(2).decor(20, 1, 2, 1).armour(100, 0, {4, 0, 0});
         job.want(2, 1);
       },
       {"100/0 - - - - - - | 20x1"}},
      {"a skill's only decoration also gives a second wanted skill",
       [](SearchJob& job) {
         job.skill(2).skill(3).decor(20, 1, 2, 1, 3, 1).decor(21, 1, 3, 1).armour(100, 0, {1, 0, 0});
         job.want(2, 1).want(3, 1);
       },
       {"100/0 - - - - - - | 20x1"}},
  };
  QuietConsole quiet;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SearchJob job;
    c.shape(job);
    BuildSimulatorWorker walkOnly;
    walkOnly.setCompleteWhenEmpty(false);
    EXPECT_TRUE(runToEnd(walkOnly, job.load()).empty());
    BuildSimulatorWorker worker;
    EXPECT_EQ(describeAll(runToEnd(worker, job.load())), c.builds);
  }
}

TEST(GearSearch, CompleteSearchRunsInSlices) {
  // Stopped after every step and resumed, the complete search records what one run records, one
  // slice after another (so its builds reach the interface while it runs, and a stop is heard).
  SearchJob job = onlyTheCompleteSearchFindsJob();
  QuietConsole quiet;
  BuildSimulatorWorker whole;
  const auto expected = describeAll(runToEnd(whole, job.load()));
  ASSERT_GT(expected.size(), 1u);

  SearchJob sliced = job;
  sliced.syncTime = 1;
  SteppedWorker stepped(1);
  stepped->load = sliced.load();
  stepped->initLoad();
  std::vector<GearBuild> builds;
  int slices = 0;
  BuildWorkerState state = stepped->start();
  while (state == BuildWorkerState::WorkTimerFired) {
    ++slices;
    for (auto& b : stepped->foundBuilds) builds.push_back(std::move(b));
    stepped->foundBuilds.clear();
    state = stepped->restore();
  }
  for (auto& b : stepped->foundBuilds) builds.push_back(std::move(b));
  EXPECT_EQ(state, BuildWorkerState::WorkFinished);
  EXPECT_EQ(describeAll(builds), expected);
  EXPECT_GT(slices, static_cast<int>(expected.size()));

  // A pause asked for during it is answered at its next step.
  SteppedWorker paused(1);
  paused->load = sliced.load();
  paused->initLoad();
  paused->pauseRequested = true;
  state = paused->start();
  while (state == BuildWorkerState::WorkTimerFired) state = paused->restore();
  EXPECT_EQ(state, BuildWorkerState::WorkPaused);
}

TEST(GearSearch, CompleteSearchStopsAtTheLimitAndAtACancel) {
  // Several builds exist only through such talismans: the limit holds, and a cancelled worker
  // reports the cancel.
  SearchJob job = onlyTheCompleteSearchFindsJob();
  job.preset.max = 1;
  QuietConsole quiet;
  BuildSimulatorWorker limited;
  EXPECT_EQ(runToEnd(limited, job.load()).size(), 1u);

  std::atomic<bool> cancel{true};
  BuildSimulatorWorker cancelled(1, nullptr, &cancel);
  cancelled.load = job.load();
  cancelled.initLoad();
  EXPECT_EQ(cancelled.start(), BuildWorkerState::WorkCancelled);
  EXPECT_TRUE(cancelled.foundBuilds.empty());
}

TEST(GearSearch, BatchesCarryOnlyUnsentBuilds) {
  QuietConsole quiet;
  const SearchJob job = manyBuildsJob();
  const auto all = unsliced(job, false);
  ASSERT_GE(all.size(), 4u);
  {
    // syncTime 0: one final batch with every build.
    BuildSimulatorWorker worker;
    worker.load = job.load();
    worker.initLoad();
    EXPECT_EQ(worker.start(), BuildWorkerState::WorkFinished);
    const auto batch = json_io::parse(worker.takeResults());
    EXPECT_EQ(batch.at("builds").size(), all.size());
    EXPECT_TRUE(worker.foundBuilds.empty());
  }
  {
    // Sliced with a limit: every batch holds only what came after the previous one, and the
    // last batch is the limit's.
    SearchJob limited = job;
    limited.syncTime = 1;
    limited.preset.max = static_cast<std::int64_t>(all.size()) - 1;
    SteppedWorker worker(2);
    worker->setNeverCut(true);
    worker->load = limited.load();
    worker->initLoad();
    std::vector<std::string> received;
    BuildWorkerState state = worker->start();
    for (;;) {
      const auto batch = json_io::parse(worker->takeResults());
      for (const auto& b : batch.at("builds")) received.push_back(describe(GearBuild::fromJson(b)));
      EXPECT_TRUE(worker->foundBuilds.empty());
      if (state != BuildWorkerState::WorkTimerFired) break;
      state = worker->restore();
    }
    EXPECT_EQ(state, BuildWorkerState::WorkResultsLimit);
    ASSERT_GE(received.size(), all.size() - 1);
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(received.size())),
              received);
  }
  {
    // A second job on the same worker: its batch holds its own builds only.
    BuildSimulatorWorker worker;
    worker.load = job.load();
    worker.initLoad();
    worker.start();
    worker.takeResults();
    worker.load = satisfiedJob().load();
    worker.initLoad();
    worker.start();
    const auto batch = json_io::parse(worker.takeResults());
    ASSERT_EQ(batch.at("builds").size(), 1u);
    EXPECT_EQ(describe(GearBuild::fromJson(batch.at("builds")[0])), "103/0 - - - - - - |");
  }
}

TEST(GearSearch, RestoreWithoutSnapshots) {
  std::vector<std::string> lines;
  const ConsoleSink previous = setConsoleSink([&](std::string_view line) { lines.emplace_back(line); });
  BuildSimulatorWorker worker;
  EXPECT_EQ(worker.restore(), BuildWorkerState::WorkFinished);
  setConsoleSink(previous);
  EXPECT_EQ(lines, (std::vector<std::string>{"搜索已完成，无法恢复！"}));
}

TEST(GearSearch, CancelUnwindsAtOnce) {
  QuietConsole quiet;
  std::atomic<bool> cancel{false};
  BuildSimulatorWorker worker(1, nullptr, &cancel);
  worker.load = manyBuildsJob().load();
  worker.initLoad();
  cancel = true;
  EXPECT_EQ(worker.start(), BuildWorkerState::WorkCancelled);
  EXPECT_TRUE(worker.foundBuilds.empty());
  EXPECT_EQ(worker.counters.levelEntries, 1);
}

// ---- Pruning tests ----

TEST(Pruning, SlotCascadeCarriesWhatIsLeft) {
  // Skills 20 and 21 have one decoration each, of size 2 and 1. The locked piece has one size-3
  // slot. Level 3 leaves 1, level 2 (no slot, need 1) passes with 0 and carries 1 to level 1.
  for (std::int64_t need21 : {1, 2}) {
    SearchJob job;
    job.skill(20).skill(21).decor(10, 2, 20, 1).decor(11, 1, 21, 1);
    job.armour(100, 0, {3, 0, 0});
    job.preset.lockGear[0] = 100;
    job.want(20, 1).want(21, need21);
    QuietConsole quiet;
    Prepared p(job);
    GearData candidate;  // its rating promises nothing
    EXPECT_EQ(p.top().isSufficientSlotSkillSv(candidate), need21 == 1) << need21;
  }
  // With no single-decoration skill, only the reservations can make the cascade go negative.
  SearchJob job;
  job.skill(22).decor(10, 1, 22, 1).decor(11, 1, 22, 1);
  job.want(22, 3);
  job.preset.emptyslot[0] = 1;
  QuietConsole quiet;
  Prepared p(job);
  GearData candidate;
  EXPECT_FALSE(p.top().isSufficientSlotSkillSv(candidate));
  candidate.slotRating.bestSlots[0] = {0, 1, 0, 0, 0};
  candidate.slotRating.bestSkillSV[0] = {0.0, 1.0, 0.0, 0.0, 0.0};
  EXPECT_TRUE(p.top().isSufficientSlotSkillSv(candidate));
}

TEST(Pruning, Dominance) {
  SearchJob job;
  job.skill(2).skill(3).skill(9).decor(10, 1, 2, 1).decor(11, 1, 3, 1);
  for (int i = 0; i < 4; ++i) job.armour(100 + i, 0, {i % 2 ? 2 : 1, 0, 0}, {{2, 1 + i / 2}, {3, 1}});
  job.want(2, 3).want(3, 1);
  QuietConsole quiet;
  Prepared p(job);
  RecursiveOperation& level = p.top();

  GearData g;
  g.part = 0;
  g.slotNumL1 = {1, 0};
  g.slotLevel = {2, 0, 0};
  g.skills = {{2, 1}, {9, 1}};
  GearData same = g;
  GearData better = g;
  better.skills[2] = 2;
  GearData unwanted = g;
  unwanted.skills.erase(9);
  EXPECT_TRUE(level.isGearBeReplaced(same, g));
  EXPECT_FALSE(level.isGearBeReplaced(better, g));
  // A skill nobody wants makes no difference either way.
  EXPECT_TRUE(level.isGearBeReplaced(g, unwanted));
  EXPECT_TRUE(level.isGearBeReplaced(unwanted, g));

  // The walk's own dominance check agrees with the comparison for every pair of candidates.
  const auto& gears = p.prep().gears;
  ASSERT_EQ(gears.size(), 4u);
  for (std::size_t i = 0; i < gears.size(); ++i) {
    for (std::size_t j = 0; j < gears.size(); ++j) {
      level.invalidGears[0] = {static_cast<std::int64_t>(j)};
      level.gearIndex = static_cast<std::int64_t>(i);
      EXPECT_EQ(level.isMarkedInvalid(*gears[i]), level.isGearBeReplaced(*gears[i], *gears[j]))
          << i << " " << j;
    }
  }
}

TEST(Pruning, SkillWeightWithEveryPositionFilled) {
  SearchJob job;
  job.skill(2).decor(10, 1, 2, 1);
  for (int part = 0; part < 5; ++part) job.armour(100 + part, part, {});
  job.amulet(300, {{2, 1}});
  for (int part = 0; part < 5; ++part) job.preset.lockGear[static_cast<std::size_t>(part)] = 100 + part;
  job.preset.lockGear[5] = 300;
  job.want(2, 3);
  QuietConsole quiet;
  Prepared p(job);
  GearData candidate;
  candidate.amSkillSV = 5.0;
  EXPECT_TRUE(p.top().isSkillWeightInsufficient(candidate, 3.0, 2.0));
  EXPECT_FALSE(p.top().isSkillWeightInsufficient(candidate, 3.0, 3.0));
  EXPECT_FALSE(p.top().isSkillWeightInsufficient(candidate, 3.0, 4.0));
}

TEST(Pruning, WeaponTestLeavesTheBuildAsItWas) {
  SearchJob job;
  job.skill(kWeaponSkill, 3).skill(2);
  job.decor(10, 2, kWeaponSkill, 1, 0, 0, SearchJob::kWeaponKind).decor(11, 1, 2, 1);
  job.armour(100, 0, {1, 0, 0}, {{2, 1}});
  job.weapon(200, {}, {{kWeaponSkill, 1}});         // leaves 1 level and has no slot: -1
  job.weapon(201, {1, 0, 0}, {{kWeaponSkill, 1}});  // a size-1 slot for a size-2 decoration: 1
  job.weapon(202, {2, 0, 0}, {{kWeaponSkill, 1}});  // fits: 0
  job.preset.lockGear[0] = 100;
  job.want(kWeaponSkill, 2).want(2, 2);
  QuietConsole quiet;
  Prepared p(job, 3);
  const std::string before = describe(p.prep().build);
  const auto needsBefore = p.worker.searchRun().context.placed();
  std::map<std::int64_t, int> verdicts;
  for (const auto& g : p.prep().gears) {
    if (g->part != 6) continue;
    verdicts[g->gearId] = p.top().isWeaponBad(g);
    EXPECT_EQ(describe(p.prep().build), before);
    EXPECT_EQ(p.worker.searchRun().context.placed(), needsBefore);
    EXPECT_FALSE(p.prep().build.findWeaponSet);
  }
  EXPECT_EQ(verdicts, (std::map<std::int64_t, int>{{200, -1}, {201, 1}, {202, 0}}));
}

// ---- Variants 3 and 4 ----

TEST(SearchVariants, TalismanPlacedWhenTwiceItsValueCovers) {
  // Variant 4: the talisman's weapon-skill value is 1; it is placed at once when the weapon-skill
  // value still required is at most 2, and otherwise ends the walk.
  for (std::int64_t wanted : {2, 3}) {
    SearchJob job;
    job.algorithmVersion = 4;
    job.skill(kWeaponSkill, 3).skill(2);
    job.decor(10, 1, kWeaponSkill, 1, 0, 0, SearchJob::kWeaponKind).decor(11, 1, 2, 1);
    job.amulet(300, {{kWeaponSkill, 1}, {2, 1}});
    job.armour(100, 0, {1, 0, 0}, {{2, 1}});
    job.want(kWeaponSkill, wanted).want(2, 1);
    QuietConsole quiet;
    BuildSimulatorWorker worker;
    runToEnd(worker, job.load());
    if (wanted == 2) {
      EXPECT_GT(worker.counters.levelEntries, 2);
    } else {
      EXPECT_EQ(worker.counters.levelEntries, 1);
    }
  }
}

TEST(SearchVariants, WeaponTestEndsOrSkips) {
  // Variant 3, weapons tried in the order given: 200 has one slot and leaves two levels of the
  // weapon skill, which ends the walk; 201's slot is too small for the decoration, which only
  // skips it; 202 takes it.
  SearchJob job;
  job.algorithmVersion = 3;
  job.skill(kWeaponSkill, 3);
  job.decor(10, 2, kWeaponSkill, 1, 0, 0, SearchJob::kWeaponKind);
  job.weapon(200, {4, 0, 0});
  job.weapon(201, {1, 0, 0}, {{kWeaponSkill, 1}});
  job.weapon(202, {2, 0, 0}, {{kWeaponSkill, 1}});
  job.want(kWeaponSkill, 2);
  QuietConsole quiet;
  const BuildPreparation prep = BuildBranch::analyze(job.load()).front();
  auto ordered = [&](std::vector<std::int64_t> ids) {
    BuildPreparation p = prep;
    p.gears.clear();
    for (std::int64_t id : ids) {
      for (const auto& g : prep.gears) {
        if (g->gearId == id) p.gears.push_back(g);
      }
    }
    return p;
  };
  for (bool endFirst : {true, false}) {
    BuildSimulatorWorker worker;
    worker.algorithmVersion = 3;
    worker.syncTime = 0;
    worker.preparations = {
        ordered(endFirst ? std::vector<std::int64_t>{200, 201, 202} : std::vector<std::int64_t>{201, 202})};
    ASSERT_EQ(worker.preparations.front().gears.size(), endFirst ? 3u : 2u);
    EXPECT_EQ(worker.start(), BuildWorkerState::WorkFinished);
    if (endFirst) {
      EXPECT_TRUE(worker.foundBuilds.empty());
    } else {
      ASSERT_EQ(worker.foundBuilds.size(), 1u);
      EXPECT_EQ(worker.foundBuilds[0].gears[6]->gearId, 202);
    }
  }
}

TEST(SearchVariants, SlotTotalsMakeTalismansEqual) {
  // The same slot levels and skills, one slot armour-type and one weapon-type.
  GearData armourSlot;
  armourSlot.part = 5;
  armourSlot.slotNumL1 = {1, 0};
  armourSlot.slotLevel = {1, 0, 0};
  armourSlot.skills = {{2, 1}};
  armourSlot.updateSlotSums();
  GearData weaponSlot = armourSlot;
  weaponSlot.slotNumL1 = {0, 1};
  weaponSlot.slotType = {1, 0, 0};
  weaponSlot.updateSlotSums();
  SearchJob job;
  job.skill(2).decor(10, 1, 2, 1).want(2, 1);
  QuietConsole quiet;
  for (std::int64_t variant : {3, 4, 5}) {
    Prepared p(job, variant);
    const bool both =
        p.top().isGearBeReplaced(armourSlot, weaponSlot) && p.top().isGearBeReplaced(weaponSlot, armourSlot);
    EXPECT_EQ(both, variant != 5) << variant;
  }
}

}  // namespace
