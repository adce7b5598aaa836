// The choosers on the installed default data set, offscreen, 1280 × 800 (and the select-all on
// the large set when the dataset_large target made it).
// Budgets: the wanted-skill chooser opened as its route opens it (delegate prepared, page built,
// laid out and painted) median under 100 ms; select-all over every armour piece on the exclusion chooser,
// with its single store of the search conditions, under 30 ms, and under 3× that on the large set.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "base/buildsim/records/simulator_preset.h"
#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/data/asset_bundle.h"
#include "base/sdk/data/data_set_inputs.h"
#include "base/sdk/data/i18n_manager.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/user_data.h"
#include "domain/wiki/choose/simulator_exclude_armor_choose_delegate.h"
#include "domain/wiki/choose/simulator_skill_choose_delegate.h"
#include "features/wiki/lists/page/page_wiki_list.h"
#include "features/wiki/lists/page/wiki_list_route.h"
#include "list_page_bench.h"
#include "smoke_run.h"

namespace {

// The list pages' set-up, and user data whose search conditions the choosers write.
bool choosersReady() {
  static const bool loaded = [] {
    if (!listPageBenchReady()) return false;
    UserData::setCurrent(std::make_shared<UserData>());
    return true;
  }();
  return loaded;
}

// Switches the tables to the large set, once; false when it was not made.
bool useLargeSet() {
  static const bool loaded = [] {
    const std::filesystem::path root = std::filesystem::path(OLLARO_BUILD_ROOT) / "testdata" / "large";
    if (!std::filesystem::exists(root / "data" / "bundle.bd")) return false;
    AssetBundle::setInstalledRoot(root);
    ConfigManager::inputs.dataAssetFolder = "data";
    ConfigManager::reloadData();
    I18nManager::reloadI18n();
    Local::resetCaches();
    Cache::tables = {};
    Cache::preloadRelations();
    return true;
  }();
  return loaded;
}

void BM_OpenSkillChooser(benchmark::State& state) {
  if (!choosersReady()) return state.SkipWithError("no installed data set");
  auto skills = std::make_shared<SimulatorSkillChooseDelegate>();
  skills->init();
  measureOpenListPage(state, skills, "skillcommondata");
}
BENCHMARK(BM_OpenSkillChooser)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(5))
    ->ReportAggregatesOnly(true);

// Arg 0: the default set; 1: the large set.
void BM_SelectAllArmour(benchmark::State& state) {
  if (!choosersReady()) return state.SkipWithError("no installed data set");
  if (state.range(0) == 1 && !useLargeSet()) return state.SkipWithError("no large set: build dataset_large");
  auto armour = std::make_shared<SimulatorExcludeArmorChooseDelegate>();
  armour->init();
  armour->parseType("armordata", std::nullopt);
  armour->parseDelegateParams({});
  armour->parseFilterParams({});
  armour->applyFilters();
  SimulatorPreset& conditions = UserData::current()->curSimCondition;
  for (auto _ : state) {
    state.PauseTiming();
    conditions.excludeArmor->clear();
    state.ResumeTiming();
    armour->chooseAll();
    benchmark::DoNotOptimize(conditions.excludeArmor.size());
  }
  state.counters["rows"] = static_cast<double>(armour->rows.size());
  state.SetLabel(state.range(0) == 0 ? "default" : "large");
}
BENCHMARK(BM_SelectAllArmour)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(5))
    ->ReportAggregatesOnly(true);

}  // namespace
