// The game-data cache's start-up on the installed default synthetic set: the whole Cache::init
// (settings registry and user data over an in-memory preferences store, registries of stand-in
// delegates, relations, indexes, weapon trees) and the relation linking on its own.
//
// Targets (Release, one core: taskset -c 0): Cache::init < 1 s, preloadRelations < 300 ms. Every
// round starts from a freshly loaded set, because linking appends to the rows' related lists.
// The set is the build tree's assets/ (the dataset_default target writes it).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/core/memory_preferences_store.h"
#include "base/sdk/data/asset_bundle.h"
#include "base/sdk/data/data_set_inputs.h"
#include "base/sdk/data/load_cache.h"
#include "cache_class_names.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/persist.h"
#include "domain/gamedata/user_data.h"
#include "domain/gamedata/user_data_startup.h"
#include "domain/gamedata/weapon_tree_cache.h"
#include "installed_set.h"
#include "smoke_run.h"

namespace fs = std::filesystem;

namespace {

class StandInList : public ListDelegateBase {
 public:
  void init() override {}
};
class StandInEntry : public DataEntryBase {};
class StandInDetail : public DetailDelegateBase {};

// Every class name the cache registers, made as an empty stand-in.
CacheStartup standInStartup() {
  CacheStartup startup;
  for (const char* cls : kEntryClasses)
    startup.classes.entries[cls] = [] { return std::make_shared<StandInEntry>(); };
  for (const char* cls : kListClasses)
    startup.classes.listDelegates[cls] = [] { return std::make_shared<StandInList>(); };
  for (const char* cls : kDetailClasses) {
    startup.classes.detailDelegates[cls] = [] { return std::make_shared<StandInDetail>(); };
  }
  return startup;
}

// Loads the installed set afresh: new tables, nothing linked yet.
void loadInstalledSet() {
  ConfigManager::libFolder = kBuildRoot / "bench_scratch" / "game_data_cache";
  fs::remove_all(ConfigManager::libFolder);
  fs::create_directories(ConfigManager::libFolder / "assets");
  AssetBundle::setInstalledRoot(kBuildRoot);
  ConfigManager::inputs.appLang = "chs";
  ConfigManager::inputs.dataLang = "chs";
  ConfigManager::inputs.secondDataLang = "en";
  ConfigManager::reloadData();
}

// Console lines (the relation and index summaries) are not part of the figure.
class QuietConsole {
 public:
  QuietConsole() {
    previous_ = setConsoleSink([](std::string_view) {});
  }
  ~QuietConsole() { setConsoleSink(std::move(previous_)); }

 private:
  ConsoleSink previous_;
};

void BM_CacheInit(benchmark::State& state) {
  if (!haveInstalledSet()) {
    state.SkipWithError("no installed data set: build the dataset_default target");
    return;
  }
  Logger::setRootLevel(LogLevel::INFO);
  persist::sp = std::make_shared<MemoryPreferencesStore>();
  AppPersist::clearRegistry();
  CacheStartup startup = standInStartup();
  addUserDataStartup(startup);
  Cache::setStartup(std::move(startup));
  Cache::setTableSource(nullptr);
  QuietConsole quiet;
  for (auto _ : state) {
    state.PauseTiming();
    loadInstalledSet();
    state.ResumeTiming();
    Cache::init();
  }
  UserData::setCurrent(nullptr);
  Cache::ud = nullptr;
  persist::sp = nullptr;
  state.counters["tables"] = static_cast<double>(ConfigManager::loadCache().size());
  std::size_t cells = 0;
  for (const auto& grid : WeaponTreeCache::weaponTreeGrids) cells += grid.size() * 10;
  state.counters["treeCells"] = static_cast<double>(cells);
}

void BM_PreloadRelations(benchmark::State& state) {
  if (!haveInstalledSet()) {
    state.SkipWithError("no installed data set: build the dataset_default target");
    return;
  }
  Logger::setRootLevel(LogLevel::INFO);
  Cache::setTableSource(nullptr);
  QuietConsole quiet;
  for (auto _ : state) {
    state.PauseTiming();
    loadInstalledSet();
    Cache::tables = {};
    state.ResumeTiming();
    Cache::preloadRelations();
  }
  state.counters["relations"] = static_cast<double>(Cache::relationList().size());
}

void startUpRounds(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->Iterations(smokeRun() ? 1 : 5);
}

BENCHMARK(BM_CacheInit)->Apply(startUpRounds);
BENCHMARK(BM_PreloadRelations)->Apply(startUpRounds);

}  // namespace
