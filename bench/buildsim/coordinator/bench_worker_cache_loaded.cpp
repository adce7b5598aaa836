// The worker cache over the installed default synthetic set (the dataset_default target writes
// it to the build tree's assets/): the start-up caches, filling a worker cache from the tables,
// and the job text made from it. Budgets (Release, one core): loading plus encoding under
// 150 ms, parsing plus decoding under 200 ms.
#include <benchmark/benchmark.h>

#include "domain/buildsim/coordinator/build_branch_caches.h"
#include "domain/buildsim/coordinator/worker_cache_loader.h"
#include "domain/buildsim/engine/worker_load.h"
#include "installed_set.h"

namespace {

WorkerLoad loadedSetJob() {
  return WorkerLoad(makeWorkerCache(), WorkerUserSettings(ConditionData{}, {1, 1, 1, 1}, {}, {}, {}), 3000);
}

void BM_StartUpSearchCaches(benchmark::State& state) {
  if (!installedSetLoaded("worker_cache")) {
    state.SkipWithError("no installed data set: build the dataset_default target");
    return;
  }
  for (auto _ : state) BuildBranchCaches::loadCache();
  state.counters["skills"] = static_cast<double>(BuildBranchCaches::cachedSkillSV->size());
}
BENCHMARK(BM_StartUpSearchCaches)->Unit(benchmark::kMillisecond);

void BM_LoadCache(benchmark::State& state) {
  if (!installedSetLoaded("worker_cache")) {
    state.SkipWithError("no installed data set: build the dataset_default target");
    return;
  }
  std::size_t rows = 0;
  for (auto _ : state) {
    WorkerCache cache = makeWorkerCache();
    rows = cache.skillTable->size() + cache.decorTable->size() + cache.weaponTable->size() +
           cache.armorTable->size() + cache.amuletTable->size();
    benchmark::DoNotOptimize(cache);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_LoadCache)->Unit(benchmark::kMillisecond);

// What the coordinator does for every job it sends: a fresh worker cache and its text.
void BM_LoadCacheAndEncode(benchmark::State& state) {
  if (!installedSetLoaded("worker_cache")) {
    state.SkipWithError("no installed data set: build the dataset_default target");
    return;
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = loadedSetJob().toJsonText();
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["job_text_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_LoadCacheAndEncode)->Unit(benchmark::kMillisecond);

void BM_ParseAndDecodeLoadedJob(benchmark::State& state) {
  if (!installedSetLoaded("worker_cache")) {
    state.SkipWithError("no installed data set: build the dataset_default target");
    return;
  }
  const std::string text = loadedSetJob().toJsonText();
  for (auto _ : state) {
    WorkerLoad job = WorkerLoad::fromJsonText(text);
    benchmark::DoNotOptimize(job);
  }
}
BENCHMARK(BM_ParseAndDecodeLoadedJob)->Unit(benchmark::kMillisecond);

}  // namespace
