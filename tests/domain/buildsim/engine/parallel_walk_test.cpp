// A search whose walk runs on several threads: the builds, their order, their ids and the
// outcome are those of one thread; the time slices hand out builds while the walk goes on; a
// stop and a pause take effect while the walk waits for a helper.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "domain/buildsim/engine/oracle_job.h"
#include "domain/buildsim/engine/search_fixture.h"

namespace {

// Ends the time slice at every second reading, so every slice makes progress.
class EverySecondReadingClock : public SliceClock {
 public:
  void reset() override {}
  std::int64_t elapsedMs() override { return ++readings_ % 2 == 0 ? 1000 : 0; }

 private:
  std::int64_t readings_ = 0;
};

std::vector<std::string> lines(const std::vector<GearBuild>& builds) {
  std::vector<std::string> out;
  for (const auto& build : builds) out.push_back(describe(build) + " #" + std::to_string(build.id));
  return out;
}

struct RunResult {
  BuildWorkerState outcome = BuildWorkerState::WorkFinished;
  std::vector<GearBuild> builds;
  std::int64_t idCounter = 0;
  std::int64_t helperStarts = 0;
};

// A seeded problem with `limit` results at most, searched unsliced; the helpers start at once,
// or at the walk's `startAt`-th placement.
RunResult search(std::uint32_t seed, std::int64_t limit, std::size_t threads, std::int64_t startAt = 0) {
  oracle_job::OracleJob oracle = oracle_job::makeJob(seed);
  oracle.job.preset.max = limit;
  BuildSimulatorWorker worker;
  worker.setSearchThreads(threads);
  worker.setHelperDelay(std::chrono::milliseconds(0));
  worker.setHelpersAfterPlacements(startAt);
  worker.load = oracle.job.load();
  worker.initLoad();
  RunResult run;
  run.outcome = worker.start();
  run.builds = std::move(worker.foundBuilds);
  run.idCounter = worker.buildIdCounter;
  run.helperStarts = worker.counters.helperStarts;
  return run;
}

TEST(ParallelWalk, GivesTheBuildsIdsAndOutcomeOfOneThread) {
  QuietConsole quiet;
  // Large limits, and limits that fall inside the walk.
  for (const std::int64_t limit : {1000, 1, 2, 5}) {
    for (std::uint32_t seed = 1; seed <= 16; ++seed) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", limit " + std::to_string(limit));
      const RunResult one = search(seed, limit, 1);
      const RunResult four = search(seed, limit, 4);
      EXPECT_EQ(lines(four.builds), lines(one.builds));
      EXPECT_EQ(four.outcome, one.outcome);
      EXPECT_EQ(four.idCounter, one.idCounter);
    }
  }
}

TEST(ParallelWalk, HelpersStartedWhileTheWalkRunsGiveTheBuildsOfOneThread) {
  // A search starts its helpers once it has run a while: at any placement of its walk, deep in a
  // chain of levels, the builds, ids and outcome stay those of one thread.
  QuietConsole quiet;
  std::int64_t started = 0;
  for (const std::int64_t limit : {1000, 3}) {
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
      const RunResult one = search(seed, limit, 1);
      for (const std::int64_t startAt : {1, 3, 17, 100}) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", limit " + std::to_string(limit) +
                     ", helpers from placement " + std::to_string(startAt));
        const RunResult four = search(seed, limit, 4, startAt);
        EXPECT_EQ(lines(four.builds), lines(one.builds));
        EXPECT_EQ(four.outcome, one.outcome);
        EXPECT_EQ(four.idCounter, one.idCounter);
        started += four.helperStarts;
      }
    }
  }
  EXPECT_GT(started, 0) << "no walk got far enough to start its helpers";
}

// The worker of a seeded problem on four threads, slicing by a clock that ends every second
// reading; `onSlice` runs at each slice end after its builds were taken.
struct SlicedRun {
  explicit SlicedRun(std::uint32_t seed, std::atomic<bool>* cancel = nullptr)
      : worker(0, std::make_unique<EverySecondReadingClock>(), cancel) {
    oracle_job::OracleJob oracle = oracle_job::makeJob(seed);
    oracle.job.syncTime = 1;
    worker.setSearchThreads(4);
    worker.setHelperDelay(std::chrono::milliseconds(0));
    worker.load = oracle.job.load();
    worker.initLoad();
    worker.onSliceEnd = [this] {
      ++slices;
      take();
      worker.resetTimer();
      if (onSlice) onSlice();
    };
  }
  void take() {
    for (auto& build : worker.foundBuilds) builds.push_back(std::move(build));
    worker.foundBuilds.clear();
  }
  // Goes on from `outcome` as the worker does after each results sync (the walk is never
  // stopped for a slice; the complete search after it still is); the last outcome.
  BuildWorkerState toTheEnd(BuildWorkerState outcome) {
    take();
    while (outcome == BuildWorkerState::WorkTimerFired) {
      outcome = worker.restore();
      take();
    }
    return outcome;
  }

  BuildSimulatorWorker worker;
  std::vector<GearBuild> builds;
  int slices = 0;
  std::function<void()> onSlice;
};

TEST(ParallelWalk, SlicesHandOutBuildsWhileTheWalkGoesOn) {
  QuietConsole quiet;
  int slices = 0;
  for (std::uint32_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    SlicedRun run(seed);
    EXPECT_EQ(run.toTheEnd(run.worker.start()), BuildWorkerState::WorkFinished);
    EXPECT_EQ(lines(run.builds), lines(search(seed, 1000, 1).builds));
    slices += run.slices;
  }
  EXPECT_GT(slices, 0);
}

TEST(ParallelWalk, AStopEndsTheSearchAtTheNextSlice) {
  QuietConsole quiet;
  for (std::uint32_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    std::atomic<bool> cancel{false};
    SlicedRun run(seed, &cancel);
    run.onSlice = [&] { cancel = true; };
    const BuildWorkerState outcome = run.worker.start();
    if (run.slices > 0) {
      EXPECT_EQ(outcome, BuildWorkerState::WorkCancelled);
    }
  }
}

TEST(ParallelWalk, APauseStopsTheWalkAndAResumeGoesOn) {
  QuietConsole quiet;
  int paused = 0;
  for (std::uint32_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    SlicedRun run(seed);
    run.onSlice = [&] {
      if (run.slices == 1) run.worker.pauseRequested = true;
    };
    BuildWorkerState outcome = run.worker.start();
    run.take();
    if (run.slices == 0) continue;
    EXPECT_EQ(outcome, BuildWorkerState::WorkPaused);
    ++paused;
    run.worker.pauseRequested = false;
    EXPECT_EQ(run.toTheEnd(run.worker.restore()), BuildWorkerState::WorkFinished);
    // As on one thread, the levels above the pause forget which gears led nowhere, so builds may
    // be added; every build of the unpaused search comes, in its order.
    const std::vector<std::string> got = lines(run.builds);
    std::size_t at = 0;
    for (const std::string& line : lines(search(seed, 1000, 1).builds)) {
      while (at < got.size() && got[at].substr(0, got[at].find(" #")) != line.substr(0, line.find(" #")))
        ++at;
      ASSERT_LT(at, got.size()) << "missing " << line;
      ++at;
    }
  }
  EXPECT_GT(paused, 0);
}

}  // namespace
