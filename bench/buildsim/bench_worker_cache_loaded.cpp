// The worker cache over the installed default synthetic set (the dataset_default target writes
// it to the build tree's assets/): the start-up caches, filling a worker cache from the tables,
// and the job text made from it. Budgets (Release, one core): loading plus encoding under
// 150 ms, parsing plus decoding under 200 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "buildsim/build_branch_caches.h"
#include "buildsim/worker_cache_loader.h"
#include "buildsim/worker_load.h"
#include "gamedata/cache.h"
#include "sdk/core/config_manager.h"
#include "sdk/core/logger.h"
#include "sdk/data/asset_bundle.h"
#include "sdk/data/data_set_inputs.h"
#include "sdk/data/i18n_manager.h"

namespace {

// Loads the installed set once, links its relations and builds the start-up caches; false when
// the set is not installed.
bool installedSetLoaded() {
  static const bool loaded = [] {
    const std::filesystem::path root(OLLARO_BUILD_ROOT);
    if (!std::filesystem::exists(root / "assets" / "data" / "bundle.bd")) return false;
    Logger::setRootLevel(LogLevel::INFO);
    setConsoleSink([](std::string_view) {});
    ConfigManager::libFolder = root / "bench_scratch" / "worker_cache";
    std::filesystem::remove_all(ConfigManager::libFolder);
    std::filesystem::create_directories(ConfigManager::libFolder / "assets");
    AssetBundle::setInstalledRoot(root);
    ConfigManager::inputs.dataLang = "cht";
    ConfigManager::reloadData();
    I18nManager::reloadI18n();
    Cache::setTableSource(&ConfigManager::getTable);
    Cache::preloadRelations();
    BuildBranchCaches::loadCache();
    return true;
  }();
  return loaded;
}

WorkerLoad loadedSetJob() {
  return WorkerLoad(makeWorkerCache(), WorkerUserSettings(ConditionData{}, {1, 1, 1, 1}, {}, {}, {}), 3000);
}

void BM_StartUpSearchCaches(benchmark::State& state) {
  if (!installedSetLoaded()) {
    state.SkipWithError("no installed data set: build the dataset_default target");
    return;
  }
  for (auto _ : state) BuildBranchCaches::loadCache();
  state.counters["skills"] = static_cast<double>(BuildBranchCaches::cachedSkillSV->size());
}
BENCHMARK(BM_StartUpSearchCaches)->Unit(benchmark::kMillisecond);

void BM_LoadCache(benchmark::State& state) {
  if (!installedSetLoaded()) {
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
  if (!installedSetLoaded()) {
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
  if (!installedSetLoaded()) {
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
