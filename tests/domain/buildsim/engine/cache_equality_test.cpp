// The search's caches and exact shortcuts change no result: with them and without
// them (SearchJobContext::setSearchCaches) every search records the same builds in the same order
// with the same ids.
#include <gtest/gtest.h>

#include <limits>

#include "domain/buildsim/engine/oracle_job.h"
#include "domain/buildsim/engine/search_fixture.h"

namespace {

struct Recorded {
  std::vector<std::string> builds;
  SearchCounters counters;
};

Recorded search(const WorkerLoad& load, bool caches, bool pruning, bool gating) {
  BuildSimulatorWorker worker;
  worker.setSearchCaches(caches);
  worker.setNeverCut(!pruning);
  worker.setWeaponGating(gating);
  Recorded out;
  for (const auto& b : runToEnd(worker, load)) out.builds.push_back(std::to_string(b.id) + " " + describe(b));
  out.counters = worker.counters;
  return out;
}

TEST(CacheEquality, SameBuildsWithoutThemOnTheOracleJobs) {
  QuietConsole quiet;
  std::int64_t remembered = 0;
  std::int64_t ruledOut = 0;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    oracle_job::OracleJob oracle = oracle_job::makeJob(seed);
    oracle.job.preset.max = 1000000;
    for (std::int64_t variant : {5, 4, 3}) {
      oracle.job.algorithmVersion = variant;
      const WorkerLoad load = oracle.job.load();
      for (const auto& [pruning, gating] : {std::pair{true, true}, {false, true}, {true, false}}) {
        SCOPED_TRACE("seed " + std::to_string(seed) + " V" + std::to_string(variant) +
                     (pruning ? "" : " no pruning") + (gating ? "" : " no gating"));
        const Recorded with = search(load, true, pruning, gating);
        const Recorded without = search(load, false, pruning, gating);
        EXPECT_EQ(with.builds, without.builds);
        EXPECT_EQ(without.counters.solvesRemembered, 0);
        EXPECT_EQ(without.counters.solvesRuledOut, 0);
        remembered += with.counters.solvesRemembered;
        ruledOut += with.counters.solvesRuledOut;
      }
    }
  }
  // The caches and the slot count are used, not only harmless.
  EXPECT_GT(remembered, 0);
  EXPECT_GT(ruledOut, 0);
}

TEST(CacheEquality, SameBuildsFromTheCompleteSearch) {
  // Every wanted level one higher: many jobs end without a build of the gear search, and the
  // complete search (which remembers dead branch states) runs.
  QuietConsole quiet;
  std::int64_t completeSearches = 0;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    oracle_job::OracleJob oracle = oracle_job::makeJob(seed);
    for (auto& wanted : oracle.job.preset.skill) wanted->level += 1;
    SCOPED_TRACE("seed " + std::to_string(seed));
    const Recorded with = search(oracle.job.load(), true, true, true);
    EXPECT_EQ(with.builds, search(oracle.job.load(), false, true, true).builds);
    completeSearches += with.counters.completeSearches;
  }
  EXPECT_GT(completeSearches, 0);
}

TEST(CacheEquality, SameBuildsAtTheResultLimit) {
  // A limit stops the search part-way: the same builds stop it.
  QuietConsole quiet;
  for (std::uint32_t seed = 1; seed <= 10; ++seed) {
    oracle_job::OracleJob oracle = oracle_job::makeJob(seed);
    for (std::int64_t limit : {1, 3}) {
      oracle.job.preset.max = limit;
      SCOPED_TRACE("seed " + std::to_string(seed) + " limit " + std::to_string(limit));
      EXPECT_EQ(search(oracle.job.load(), true, true, true).builds,
                search(oracle.job.load(), false, true, true).builds);
    }
  }
}

}  // namespace
