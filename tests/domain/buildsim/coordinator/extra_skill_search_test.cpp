#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>

#include "domain/buildsim/coordinator/coordinator_fixture.h"
#include "domain/buildsim/engine/oracle_job.h"
#include "domain/buildsim/workers/build_simulator_extra_skills_worker.h"
#include "domain/buildsim/workers/sync_params.h"

namespace {

using State = BuildSimulatorState;

// The job's conditions raised by one extra-skill code.
SearchJob raised(SearchJob job, std::int64_t code) {
  const CheckKey check = splitCheckId(code);
  if (check.key < 0) {
    job.preset.emptyslot[static_cast<std::size_t>(-check.key - 1)] += check.level;
    return job;
  }
  for (const auto& s : job.preset.skill) {
    if (s->skillId == check.key) {
      s->level = std::max(s->level, check.level);
      return job;
    }
  }
  job.want(check.key, check.level);
  return job;
}

std::size_t plainBuilds(const SearchJob& job) {
  BuildSimulatorWorker worker;
  return runToEnd(worker, job.load()).size();
}

// Runs the checks on an extra worker, synchronously; the progress messages go to `progress`.
struct ExtraRun {
  ExtraRun(const SearchJob& job, std::vector<std::int64_t> checks) {
    WorkerLoad load = job.load();
    WorkerExtraSearchCache cache;
    cache.checkIDs = std::move(checks);
    load.escache = cache;
    load.syncTime = 0;
    worker.load = load;
    worker.initLoad();
    outcome = worker.start({"", inbox, MainSubMessageType::RevokeWorker, 3});
    while (auto m = inbox->poll()) progress.push_back(SyncProgressParam::fromJsonText(m->payload));
  }
  QuietConsole quiet;
  std::shared_ptr<WorkerInbox> inbox = std::make_shared<WorkerInbox>();
  BuildSimulatorExtraSkillsWorker worker;
  BuildWorkerState outcome;
  std::vector<SyncProgressParam> progress;
};

TEST(ExtraSkillSearch, PhaseOneListsPerWorker) {
  EXPECT_EQ(BuildSimulator::phase1Checks(0),
            (std::vector<std::int64_t>{-99, -98, -97, -96, -95, -94, -93, -499, -498, -497}));
  EXPECT_EQ(BuildSimulator::phase1Checks(1),
            (std::vector<std::int64_t>{-199, -198, -197, -196, -195, -194, -193, -599, -598, -597}));
  EXPECT_EQ(BuildSimulator::phase1Checks(2),
            (std::vector<std::int64_t>{-299, -298, -297, -296, -295, -294, -293, -699, -698, -697}));
}

TEST(ExtraSkillSearch, SkillsAreBalancedOverTheLists) {
  // Four skills fill lists 0-3 in turn; the fifth goes to the shortest, the earliest on a tie.
  const auto lists =
      BuildSimulator::balanceChecks({{7, {1, 2, 3}}, {8, {1}}, {9, {1, 2}}, {10, {2}}, {11, {1, 2}}}, 4);
  EXPECT_EQ(lists,
            (std::vector<std::vector<std::int64_t>>{{701, 702, 703}, {801, 1101, 1102}, {901, 902}, {1002}}));
  EXPECT_EQ(BuildSimulator::balanceChecks({}, 4), (std::vector<std::vector<std::int64_t>>(4)));
}

TEST(ExtraSkillSearch, ChecksSettleLevelsInOrderAndSkipWhatIsKnown) {
  // Skill 2 is wanted at 3: 203 is skipped unrecorded; the first level that fails makes the
  // higher ones skip through `bad` without a search.
  const SearchJob job = smallJob();
  std::vector<std::int64_t> fitting;
  std::int64_t firstFailing = 0;
  for (std::int64_t level = 4; level <= 14 && firstFailing == 0; ++level) {
    (plainBuilds(raised(job, 200 + level)) > 0 ? fitting.push_back(200 + level) : void(firstFailing = level));
  }
  ASSERT_FALSE(fitting.empty());
  ASSERT_NE(firstFailing, 0);

  std::vector<std::int64_t> checks{203};
  for (std::int64_t level = 4; level <= 14; ++level) checks.push_back(200 + level);
  ExtraRun run(job, checks);
  EXPECT_EQ(run.outcome, BuildWorkerState::WorkFinished);
  EXPECT_EQ(run.worker.foundCodes, fitting);
  EXPECT_EQ(run.worker.bad.at(2), firstFailing);
  EXPECT_EQ(run.worker.good.at(2), fitting.back() % 100);
  // One progress message per search begun: the fitting levels and the first failing one.
  ASSERT_EQ(run.progress.size(), fitting.size() + 1);
  EXPECT_EQ(run.progress.front().total, 12);
  EXPECT_EQ(run.progress.front().left, 10);
  EXPECT_EQ(SyncExtraSkillsParam::fromJsonText(run.worker.takeFoundCodes()).extraSkills, fitting);
}

TEST(ExtraSkillSearch, AlreadyWantedLevelIsRecordedNowhere) {
  ExtraRun run(smallJob(), {202, 203});
  EXPECT_TRUE(run.worker.foundCodes.empty());
  EXPECT_FALSE(run.worker.good.contains(2));
  EXPECT_FALSE(run.worker.bad.contains(2));
  EXPECT_TRUE(run.progress.empty());
}

TEST(ExtraSkillSearch, ABuildAfterTheLastLevelEntryFits) {
  // Skill 2 wanted at 1 and given at 2 by the locked piece: the top level records its build and
  // ends without entering another level, so the search ends "finished" with one build.
  SearchJob job = smallJob();
  job.preset.skill.clear();
  job.want(2, 1);
  job.armour(105, 0, {}, {{2, 2}});
  job.preset.lockGear[0] = 105;
  {
    SearchJob limited = raised(job, 202);
    limited.preset.max = 1;
    QuietConsole quiet;
    BuildSimulatorWorker worker;
    worker.load = limited.load();
    worker.initLoad();
    EXPECT_EQ(worker.start(), BuildWorkerState::WorkFinished);
    EXPECT_EQ(worker.workerResultNum, 1) << "judged by its outcome, this check would not fit";
  }
  ExtraRun run(job, {202});
  EXPECT_EQ(run.worker.foundCodes, (std::vector<std::int64_t>{202}));
}

TEST(ExtraSkillSearch, EveryCheckAgreesWithAPlainSearch) {
  const SearchJob job = smallJob();
  std::vector<std::int64_t> codes;
  for (std::size_t i = 0; i < 3; ++i) {
    for (auto code : BuildSimulator::phase1Checks(i)) codes.push_back(code);
  }
  for (std::int64_t level = 4; level <= 13; ++level) codes.push_back(200 + level);
  codes.push_back(501);  // a skill nothing carries
  std::size_t fits = 0;
  for (const std::int64_t code : codes) {
    SCOPED_TRACE(code);
    ExtraRun run(job, {code});
    const bool found = !run.worker.foundCodes.empty();
    fits += found;
    EXPECT_EQ(found, plainBuilds(raised(job, code)) > 0);
  }
  EXPECT_GT(fits, 0u);
  EXPECT_LT(fits, codes.size());
}

TEST(ExtraSkillSearch, EveryCheckAgreesWithAPlainSearchOnTheOracleJobs) {
  // The search oracle's seeded jobs: a check reported as fitting must give a build in a plain
  // search of the raised conditions, and one that does not fit must give none. Every phase-1
  // slot code is checked; each skill is raised level by level up to its first level that does not
  // fit, the way the workers walk it (the levels above it are skipped there without a search).
  std::size_t fits = 0;
  std::size_t misses = 0;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    const SearchJob job = oracle_job::makeJob(seed).job;
    auto agrees = [&](std::int64_t code) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << ", code " << code);
      ExtraRun run(job, {code});
      const bool found = !run.worker.foundCodes.empty();
      (found ? fits : misses) += 1;
      EXPECT_EQ(found, plainBuilds(raised(job, code)) > 0);
      return found;
    };
    for (std::size_t i = 0; i < 3; ++i) {
      for (const std::int64_t code : BuildSimulator::phase1Checks(i)) agrees(code);
    }
    for (const auto& [skill, category] : job.skillTypes()) {
      std::int64_t wanted = 0;
      for (const auto& s : job.preset.skill) {
        if (s->skillId == skill) wanted = std::max(wanted, s->level);
      }
      for (std::int64_t level = wanted + 1; level <= 7 && agrees(skill * 100 + level); ++level) {
      }
    }
  }
  EXPECT_GT(fits, 0u);
  EXPECT_GT(misses, 0u);
}

// ---- The coordinator's phases ----

struct ExtraHarness : CoordinatorHarness {
  explicit ExtraHarness(SearchJob job, std::vector<SkillLevelCap> caps)
      : CoordinatorHarness(std::move(job), servicesWith(std::move(caps))) {
    sim->onExtraSkills = [this](SearchCoordinator& co, const std::vector<std::int64_t>& codes) {
      extraCalls.push_back(codes);
      phaseAtExtra = co.extraPhase();
    };
    sim->onStateChanged = [this](SearchCoordinator&, BuildSimulatorState state) {
      events.push_back(toString(state));
      progress.push_back({sim->extraPhase(), sim->extraProgress});
    };
  }
  static BuildSimulatorServices servicesWith(std::vector<SkillLevelCap> caps) {
    BuildSimulatorServices services;
    services.skillLevelCaps = [caps] { return caps; };
    return services;
  }
  std::vector<std::vector<std::int64_t>> extraCalls;
  int phaseAtExtra = -9;
  std::vector<std::pair<int, std::int64_t>> progress;
};

TEST(ExtraSkillSearch, NothingQueuedStillRunsPhaseThree) {
  ExtraHarness h(smallJob(), {{2, 3}});  // wanted at its cap
  ASSERT_TRUE(h.ready());
  h.sim->beginExtraSearch(h.settings());
  ASSERT_TRUE(h.runUntilState(State::Ended));
  EXPECT_EQ(h.sim->extraPhase(), 5) << "the plain conditions have builds, below the limit";
  ASSERT_EQ(h.extraCalls.size(), 1u);
  EXPECT_EQ(h.phaseAtExtra, 2);
  for (const auto& w : h.sim->extraWorkers) {
    EXPECT_EQ(h.sim->progressTable.at(w->id + 200), (std::array<std::int64_t, 3>{1, 1, 0}));
  }
  // Phase 1's slot codes are all that could be found.
  for (const std::int64_t code : h.extraCalls[0]) EXPECT_LT(code, 0);
}

TEST(ExtraSkillSearch, PhasesProgressAndTheCodesFound) {
  ExtraHarness h(smallJob(), {{2, 7}, {5, 2}});
  ASSERT_TRUE(h.ready());
  h.sim->beginExtraSearch(h.settings());
  ASSERT_TRUE(h.runUntilState(State::Ended));
  ASSERT_EQ(h.extraCalls.size(), 1u);
  const std::vector<std::int64_t>& found = h.extraCalls[0];
  EXPECT_EQ(found, h.sim->foundExtraSkills);
  EXPECT_NE(std::find(found.begin(), found.end(), 204), found.end());
  EXPECT_EQ(std::find(found.begin(), found.end(), 501), found.end());
  EXPECT_TRUE(h.sim->extraPhase() >= 4 && h.sim->extraPhase() <= 6);

  std::int64_t last = 0;
  for (const auto& [phase, value] : h.progress) {
    EXPECT_LE(value, 98);
    if (phase <= 2) {
      EXPECT_GE(value, last);
      last = value;
    } else {
      EXPECT_EQ(value, last) << "progress after phase 2 is ignored";
    }
  }
  EXPECT_EQ(h.events.front(), "BuildSimulatorState.Working");
  EXPECT_EQ(h.events.back(), "BuildSimulatorState.Ended");
}

TEST(ExtraSkillSearch, PhaseTwoSendsOneJobPerTurnAndAStopSendsNoMore) {
  ExtraHarness h(smallJob(), {{2, 7}, {5, 2}});
  ASSERT_TRUE(h.ready());
  // Workers log too: count the phase-2 job lines without sharing a container with them.
  std::atomic<int> jobsSent{0};
  LogSubscription sub = Logger::listen([&](const LogRecord& r) {
    if (r.message.rfind("Worker: ", 0) == 0 && r.message.find("处理额外技能") != std::string::npos)
      ++jobsSent;
  });
  const LogLevel before = Logger::rootLevel();
  Logger::setRootLevel(LogLevel::FINEST);
  h.sim->beginExtraSearch(h.settings());
  ASSERT_TRUE(h.loop->runUntil([&] { return h.sim->extraPhase() == 2; }));
  EXPECT_EQ(jobsSent, 0) << "phase 2's jobs go out in later turns";
  EXPECT_EQ(h.sim->pendingWorkers.size(), BuildSimulator::kExtraWorkerCount)
      << "every worker is pending before the first job, so an early answer cannot end the phase";
  ASSERT_TRUE(h.loop->runUntil([&] { return jobsSent == 2; }));

  h.sim->resetSearch();
  ASSERT_TRUE(h.runUntilState(State::Ended));
  // Nothing more is sent, to the new workers either: no check answers, phase 3 never starts.
  EXPECT_FALSE(h.loop->runUntil([&] { return !h.extraCalls.empty(); }, std::chrono::milliseconds(300)));
  Logger::setRootLevel(before);
  EXPECT_EQ(jobsSent, 2);
  EXPECT_EQ(h.sim->extraPhase(), 2);
  EXPECT_EQ(h.events.back(), "BuildSimulatorState.Ended");
}

TEST(ExtraSkillSearch, TheLogHoldsEachRepeatedLineOncePerWorkerRequest) {
  // Every check prepares its own search and logs the preparation; a search of many checks still
  // leaves a few lines, each repeated one once with its count, and at most a hundred in all.
  ExtraHarness h(smallJob(), {{2, 7}, {5, 2}});
  ASSERT_TRUE(h.ready());
  std::mutex mutex;
  std::vector<std::string> lines;
  LogSubscription sub = Logger::listen([&](const LogRecord& r) {
    std::lock_guard lock(mutex);
    lines.push_back(r.message);
  });
  const LogLevel before = Logger::rootLevel();
  Logger::setRootLevel(LogLevel::ALL);
  h.sim->beginExtraSearch(h.settings());
  ASSERT_TRUE(h.runUntilState(State::Ended));
  Logger::setRootLevel(before);
  sub.cancel();

  std::int64_t preparations = 0;
  std::size_t preparationLines = 0;
  for (const std::string& line : lines) {
    if (line.rfind("分支计算:1", 0) != 0) continue;
    ++preparationLines;
    ++preparations;
    if (const auto open = line.find(" ("); open != std::string::npos)
      preparations += std::stoll(line.substr(open + 2));
  }
  EXPECT_GE(preparations, 30) << "every phase-1 slot code is a check of its own";
  // Two lines per worker request at most: the first and the count.
  EXPECT_LE(preparationLines, 2 * (BuildSimulator::kExtraWorkerCount * 3 + 1));
  // The whole search, its progress messages (one or more per check) counted instead of written.
  EXPECT_LE(lines.size(), 100u);
  std::int64_t progressLines = 0;
  for (const std::string& line : lines) progressLines += line.find("进度消息: ") != std::string::npos;
  EXPECT_GE(progressLines, 1);
}

}  // namespace
