// Localised texts on the installed default synthetic set (data language "cht", second language
// "en"): `Local::tr` of tag-free texts, of texts with two reference tags, and the search texts of
// every item; and one lookup of a hostile text that refers to itself nine times.
//
// Targets (Release, one core: taskset -c 0): 100,000 tag-free tr < 50 ms; 10,000 tr with two tags
// < 50 ms; the search texts of all items < 50 ms; the nine-fold self-reference < 1 ms (it took
// 17 s before the expansion budget). The set is the build tree's assets/ (the
// dataset_default target writes it).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/data/asset_bundle.h"
#include "base/sdk/data/data_set_inputs.h"
#include "base/sdk/data/i18n_manager.h"
#include "base/sdk/formats/data_td.h"
#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/local.h"
#include "installed_set.h"
#include "smoke_run.h"

namespace fs = std::filesystem;

namespace {

struct LoadedSet {
  bool ok = false;
  std::vector<std::string> plainKeys;
  std::vector<std::string> taggedKeys;
  std::vector<std::int64_t> itemIds;
};

// Loads the installed set once: tables, the localisation maps of cht/en, and the keys to look up.
const LoadedSet& loadedSet() {
  static const LoadedSet set = [] {
    LoadedSet out;
    if (!fs::exists(kBuildRoot / "assets" / "data" / "bundle.bd")) return out;
    Logger::setRootLevel(LogLevel::INFO);
    ConfigManager::libFolder = kBuildRoot / "bench_scratch" / "localise";
    fs::remove_all(ConfigManager::libFolder);
    fs::create_directories(ConfigManager::libFolder / "assets");
    AssetBundle::setInstalledRoot(kBuildRoot);
    ConfigManager::inputs.appLang = "cht";
    ConfigManager::inputs.dataLang = "cht";
    ConfigManager::inputs.secondDataLang = "en";
    ConfigManager::reloadData();
    I18nManager::reloadI18n();
    Cache::setTableSource(&ConfigManager::getTable);
    Local::resetCaches();

    for (const auto& [key, text] : I18nManager::cachedi18n) {
      if (text.find('<') == std::string::npos && text.find('%') == std::string::npos)
        out.plainKeys.push_back(key);
    }
    // Texts with two tags: a person's name and a monster link, from the set's own ids.
    std::vector<std::string> people;
    for (const auto& [key, text] : I18nManager::cachedi18n) {
      if (key.rfind("NpcName_NN_", 0) == 0) people.push_back(key);
      if (people.size() == 64) break;
    }
    std::vector<std::string> monsters;
    for (const DataTDRow* row : Cache::getTableRows("monsters")) {
      if (const auto* id = std::get_if<std::string>(row->getField("full_name_id"))) monsters.push_back(*id);
    }
    for (std::size_t i = 0; i < 256 && !people.empty() && !monsters.empty(); ++i) {
      const std::string key = "bench_two_tags_" + std::to_string(i);
      I18nManager::cachedi18n[key] = "委托人<REF " + people[i % people.size()] + ">请求讨伐<EMID " +
                                     monsters[i % monsters.size()] + (i % 3 == 0 ? " LE" : "") + ">。";
      out.taggedKeys.push_back(key);
    }
    for (const DataTDRow* row : Cache::getTableRows("itemdata")) {
      if (const auto* id = std::get_if<std::int64_t>(&row->values[0])) out.itemIds.push_back(*id);
    }
    out.ok = !out.plainKeys.empty() && !out.taggedKeys.empty() && !out.itemIds.empty();
    return out;
  }();
  return set;
}

void BM_TrTagFree(benchmark::State& state) {
  const LoadedSet& set = loadedSet();
  if (!set.ok) {
    state.SkipWithError("no installed data set: build the dataset_default target");
    return;
  }
  const std::size_t calls = 100000;
  for (auto _ : state) {
    for (std::size_t i = 0; i < calls; ++i) {
      benchmark::DoNotOptimize(Local::tr(set.plainKeys[i % set.plainKeys.size()]));
    }
  }
  state.counters["calls"] = static_cast<double>(calls);
  state.counters["keys"] = static_cast<double>(set.plainKeys.size());
}

void BM_TrTwoTags(benchmark::State& state) {
  const LoadedSet& set = loadedSet();
  if (!set.ok) {
    state.SkipWithError("no installed data set: build the dataset_default target");
    return;
  }
  const std::size_t calls = 10000;
  for (auto _ : state) {
    for (std::size_t i = 0; i < calls; ++i) {
      benchmark::DoNotOptimize(Local::tr(set.taggedKeys[i % set.taggedKeys.size()]));
    }
  }
  state.counters["calls"] = static_cast<double>(calls);
}

void BM_ItemSearchTexts(benchmark::State& state) {
  const LoadedSet& set = loadedSet();
  if (!set.ok) {
    state.SkipWithError("no installed data set: build the dataset_default target");
    return;
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const std::int64_t id : set.itemIds) {
      const std::string text = Local::getSearchableName(id, &Local::getItemName);
      bytes += text.size();
      benchmark::DoNotOptimize(text.data());
    }
  }
  state.counters["items"] = static_cast<double>(set.itemIds.size());
  state.counters["textBytes"] = static_cast<double>(bytes);
}

void BM_TrNineSelfReferences(benchmark::State& state) {
  const LoadedSet& set = loadedSet();
  if (!set.ok) {
    state.SkipWithError("no installed data set: build the dataset_default target");
    return;
  }
  // 135 bytes in its table: the text refers to itself at nine places.
  std::string text = "<LOC bench_nine>";
  for (int i = 0; i < 8; ++i) text += "和<LOC bench_nine>";
  I18nManager::cachedi18n["bench_nine"] = text;
  for (auto _ : state) benchmark::DoNotOptimize(Local::tr("bench_nine"));
}

void localiseRounds(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->Iterations(smokeRun() ? 1 : 20);
}

BENCHMARK(BM_TrTagFree)->Apply(localiseRounds);
BENCHMARK(BM_TrTwoTags)->Apply(localiseRounds);
BENCHMARK(BM_ItemSearchTexts)->Apply(localiseRounds);
BENCHMARK(BM_TrNineSelfReferences)->Unit(benchmark::kMicrosecond)->Iterations(smokeRun() ? 1 : 200);

}  // namespace
