// The complete search on several threads: at every depth its branches are split at, the builds,
// their order, their ids and the outcome are those of one thread, the result limit falling
// anywhere in the walk or in the complete search.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "domain/buildsim/engine/oracle_job.h"
#include "domain/buildsim/engine/search_fixture.h"

namespace {

struct CompleteRun {
  BuildWorkerState outcome = BuildWorkerState::WorkFinished;
  std::vector<std::string> builds;
  std::int64_t idCounter = 0;
};

// A job searched unsliced on `threads` threads, the complete search split at `depth`; its helpers
// start with each stage, or once a stage has taken `startAfterSteps` steps.
CompleteRun searchSplit(const WorkerLoad& load, std::size_t threads, std::size_t depth,
                        std::int64_t startAfterSteps = 0) {
  BuildSimulatorWorker worker;
  worker.setSearchThreads(threads);
  worker.setHelperDelay(std::chrono::milliseconds(0));
  worker.setStageHelpersAfterSteps(startAfterSteps);
  worker.setCompleteSplitDepth(depth);
  worker.load = load;
  worker.initLoad();
  CompleteRun run;
  run.outcome = worker.start();
  for (const auto& build : worker.foundBuilds)
    run.builds.push_back(describe(build) + " #" + std::to_string(build.id));
  run.idCounter = worker.buildIdCounter;
  return run;
}

TEST(ParallelCompleteSearch, GivesTheBuildsIdsAndOutcomeOfOneThreadAtEverySplit) {
  QuietConsole quiet;
  std::vector<std::pair<std::string, WorkerLoad>> jobs;
  jobs.emplace_back("only the complete search finds", onlyTheCompleteSearchFindsJob().load());
  for (std::uint32_t seed = 1; seed <= 16; ++seed) {
    for (const std::int64_t limit : {1000, 2, 7}) {
      oracle_job::OracleJob oracle = oracle_job::makeJob(seed);
      oracle.job.preset.max = limit;
      // Every other job with a talisman of weapon skills only, which only the complete search
      // places.
      if (seed % 2 == 0) oracle.job.amulet(3900, {{oracle_job::kOracleWeaponSkill, 2}});
      jobs.emplace_back("seed " + std::to_string(seed) + ", limit " + std::to_string(limit),
                        oracle.job.load());
    }
  }
  int withCompleteBuilds = 0;
  for (const auto& [name, load] : jobs) {
    SCOPED_TRACE(name);
    const CompleteRun one = searchSplit(load, 1, 0);
    for (const std::size_t depth : {0, 1, 2, 3}) {
      // Helpers that start while the stage runs begin after where it is, and know only the
      // builds recorded before the stage, as the stage's own search did when it began.
      for (const std::int64_t startAfter : {0, 256, 2048}) {
        SCOPED_TRACE("split at " + std::to_string(depth) + ", helpers after " + std::to_string(startAfter) +
                     " steps");
        const CompleteRun three = searchSplit(load, 3, depth, startAfter);
        EXPECT_EQ(three.builds, one.builds);
        EXPECT_EQ(three.outcome, one.outcome);
        EXPECT_EQ(three.idCounter, one.idCounter);
      }
    }
    BuildSimulatorWorker walkOnly;
    walkOnly.setCompleteWhenEmpty(false);
    walkOnly.load = load;
    walkOnly.initLoad();
    walkOnly.start();
    withCompleteBuilds += walkOnly.foundBuilds.size() < one.builds.size() ? 1 : 0;
  }
  // The complete search added builds in many of the jobs.
  EXPECT_GE(withCompleteBuilds, 10);
}

}  // namespace
