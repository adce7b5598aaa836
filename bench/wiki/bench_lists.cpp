// The list core on the installed default data set (or the data root in OLLARO_LIST_BENCH_SET, the
// large set for instance), one core.
// Budgets: applyFilters on the armour list with four filters on and a 4-character keyword, warm
// text cache, median under 2 ms; the first keystroke on a cold cache in Chinese with English as
// second language under 200 ms, on the item list in traditional Chinese under 60 ms; the star
// filter with 500 starred addresses over all items under 2 ms. On the large set each stays under
// 3× its default figure.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "base/flow/flow_dispatcher.h"
#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/core/memory_preferences_store.h"
#include "base/sdk/data/asset_bundle.h"
#include "base/sdk/data/data_set_inputs.h"
#include "base/sdk/data/i18n_manager.h"
#include "domain/filters/star_filter.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/persist.h"
#include "domain/gamedata/user_data.h"
#include "domain/wiki/lists/delegates/armors_list_delegate.h"
#include "domain/wiki/lists/delegates/items_list_delegate.h"
#include "domain/wiki/lists/keyword_filter.h"
#include "smoke_run.h"

namespace {

std::filesystem::path dataRoot() {
  if (const char* root = std::getenv("OLLARO_LIST_BENCH_SET")) return root;
  return std::filesystem::path(OLLARO_BUILD_ROOT) / "assets";
}

// Loads the set once, then switches the data languages (the texts follow at the next reload).
bool loadSet(const char* dataLang, const char* secondLang) {
  static bool loaded = false;
  static std::string languages;
  const std::string wanted = std::string(dataLang) + "/" + secondLang;
  if (loaded && languages == wanted) return true;
  const std::filesystem::path root = dataRoot();
  if (!std::filesystem::exists(root / "data" / "bundle.bd")) return false;
  Logger::setRootLevel(LogLevel::SEVERE);
  static const std::filesystem::path lib = std::filesystem::temp_directory_path() / "ollaro_bench_lists";
  ConfigManager::libFolder = lib;
  std::filesystem::create_directories(lib / "assets");
  AssetBundle::setInstalledRoot(root);
  ConfigManager::inputs = DataSetInputs{};
  ConfigManager::inputs.dataAssetFolder = "data";
  ConfigManager::inputs.appLang = dataLang;
  ConfigManager::inputs.dataLang = dataLang;
  ConfigManager::inputs.secondDataLang = secondLang;
  ConfigManager::reloadData();
  I18nManager::reloadI18n();
  Local::resetCaches();
  Cache::setTableSource(nullptr);
  Cache::tables = {};
  Cache::preloadRelations();
  if (!persist::sp) persist::sp = std::make_shared<MemoryPreferencesStore>();
  AppPersist::init();
  loaded = true;
  languages = wanted;
  return true;
}

template <class D>
std::shared_ptr<D> openList(const char* table, const ListQuery& query) {
  auto list = std::make_shared<D>();
  list->init();
  list->parseType(table, std::nullopt);
  list->parseFilterParams(query);
  list->applyFilters();
  return list;
}

// Four filters on (slots, part, rarity, skill count) at values that keep a part of the list.
const ListQuery kArmorQuery{{"slots", "2,0,0,0"},
                            {"part", "0,1,2,3,4"},
                            {"rare", "0,1,2,3,4,5,6,7,8,9"},
                            {"skillNum", "0,1,2,3,4,5"}};

void BM_ArmorApplyFiltersWarm(benchmark::State& state) {
  if (!loadSet("chs", "en")) return state.SkipWithError("no data set");
  ManualFlowQueue flow;
  auto armor = openList<ArmorsListDelegate>("armordata", kArmorQuery);
  armor->applyKeywordFilter("gong");  // warms the texts
  for (auto _ : state) {
    armor->applyFilters();
    benchmark::DoNotOptimize(armor->rows.data());
  }
  state.counters["rows"] = static_cast<double>(armor->rows.size());
  state.counters["table"] = static_cast<double>(Cache::getTableRows("armordata").size());
}
BENCHMARK(BM_ArmorApplyFiltersWarm)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(5))
    ->ReportAggregatesOnly(true);

// The first keystroke of a list on an empty text cache: every row's search text is composed.
void firstKeystroke(benchmark::State& state, const char* lang, const char* second, const char* table,
                    bool armor) {
  if (!loadSet(lang, second)) return state.SkipWithError("no data set");
  ManualFlowQueue flow;
  std::shared_ptr<ListDelegate> list;
  if (armor) {
    list = openList<ArmorsListDelegate>(table, {});
  } else {
    list = openList<ItemsListDelegate>(table, {});
  }
  for (auto _ : state) {
    state.PauseTiming();
    KeywordFilter::cachedSearchStrings().clear();
    Local::resetCaches();
    state.ResumeTiming();
    list->applyKeywordFilter("g");
    benchmark::DoNotOptimize(list->rows.data());
  }
  state.counters["rows"] = static_cast<double>(Cache::getTableRows(table).size());
}
void BM_FirstKeystrokeArmorChs(benchmark::State& state) {
  firstKeystroke(state, "chs", "en", "armordata", true);
}
void BM_FirstKeystrokeItemsCht(benchmark::State& state) {
  firstKeystroke(state, "cht", "en", "itemdata", false);
}
BENCHMARK(BM_FirstKeystrokeArmorChs)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(5))
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FirstKeystrokeItemsCht)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(5))
    ->ReportAggregatesOnly(true);

void BM_StarFilterOverItems(benchmark::State& state) {
  if (!loadSet("chs", "en")) return state.SkipWithError("no data set");
  auto user = std::make_shared<UserData>();
  const auto& items = Cache::getTableRows("itemdata");
  for (std::size_t i = 0; i < 500; ++i) {
    const DataTDRow* row = items[(i * 7) % items.size()];
    user->starWikis.push_back(
        "app://enddrawer/detail/itemdata?id=" +
        std::to_string(std::get<std::int64_t>(row->values[0]) + (i >= items.size() ? 1 : 0)));
  }
  Cache::ud = user;
  StarFilter star("itemdata");
  star.values = {0};
  star.filterOn = true;
  ListRows rows;
  for (const DataTDRow* row : items) rows.emplace_back(*row);
  for (auto _ : state) {
    ListRows kept = star.apply(rows, nullptr);
    benchmark::DoNotOptimize(kept.data());
  }
  Cache::ud = nullptr;
  state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_StarFilterOverItems)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(5))
    ->ReportAggregatesOnly(true);

}  // namespace
