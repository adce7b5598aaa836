// The wiki's global search on the installed default synthetic set (and on the large set when the
// dataset_large target made it): the cold build of every search text of the 23 sources in three
// language pairs, warm queries of 1, 3, 8 and 20 letters with their hit counts, and the similarity
// ratio (per pair, and per row with the query prepared once as the search does) against the plain
// dynamic-programming table it replaces.
//
// Targets (Release, one core: taskset -c 0): each cold build < 150 ms; each warm query < 10 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/fuzzy_match.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/data/asset_bundle.h"
#include "base/sdk/data/data_set_inputs.h"
#include "base/sdk/data/i18n_manager.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/pages/fuzzy_ratio.h"
#include "domain/wiki/pages/wiki_search_index.h"
#include "installed_set.h"
#include "smoke_run.h"

namespace fs = std::filesystem;

namespace {

// Loads a set (0 the installed default set, 1 the large one) in a language pair (the data set's
// localisation tables are read with the tables), once per change; false when the set is not
// there.
bool useSet(int set, const std::string& data, const std::string& second) {
  static std::string loaded;
  const fs::path root = set == 0 ? kBuildRoot : kBuildRoot / "testdata" / "large";
  const fs::path bundle = set == 0 ? root / "assets" / "data" / "bundle.bd" : root / "data" / "bundle.bd";
  if (!fs::exists(bundle)) return false;
  const std::string wanted = std::to_string(set) + "/" + data + "/" + second;
  if (loaded == wanted) return true;
  Logger::setRootLevel(LogLevel::INFO);
  ConfigManager::libFolder = kBuildRoot / "bench_scratch" / "wiki_search";
  fs::remove_all(ConfigManager::libFolder);
  fs::create_directories(ConfigManager::libFolder / "assets");
  AssetBundle::setInstalledRoot(root);
  ConfigManager::inputs = DataSetInputs{};
  if (set != 0) ConfigManager::inputs.dataAssetFolder = "data";
  ConfigManager::inputs.appLang = data;
  ConfigManager::inputs.dataLang = data;
  ConfigManager::inputs.secondDataLang = second;
  ConfigManager::reloadData();
  I18nManager::reloadI18n();
  Cache::setTableSource(&ConfigManager::getTable);
  Cache::tables = {};
  Cache::preloadRelations();
  Local::resetCaches();
  WikiSearchIndex::reset();
  loaded = wanted;
  return true;
}

const char* const kPairs[][2] = {{"en", "en"}, {"chs", "en"}, {"cht", "chs"}};

void BM_ColdBuild(benchmark::State& state) {
  const int set = static_cast<int>(state.range(0));
  const auto& pair = kPairs[state.range(1)];
  if (!useSet(set, pair[0], pair[1])) return state.SkipWithError("no data set: build its dataset target");
  for (auto _ : state) {
    WikiSearchIndex::reset();
    WikiSearchIndex::buildAll();
  }
  state.counters["rows"] = static_cast<double>(WikiSearchIndex::cachedCount());
  state.SetLabel(std::string(set == 0 ? "default " : "large ") + pair[0] + "/" + pair[1]);
}

// A query of `length` Latin letters taken in order from a row's search text (its second-language
// name and pinyin), so that it hits that row and, when short, thousands of others.
std::u16string queryOf(std::size_t length) {
  const DataTDRow* row = Cache::getTableRows("monsters").at(0);
  const std::u16string& text = WikiSearchIndex::searchText(0, *row);
  std::u16string query;
  for (const char16_t unit : text) {
    if (query.size() == length) break;
    if ((unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z')) query += unit;
  }
  return query;
}

void BM_WarmQuery(benchmark::State& state) {
  const int set = static_cast<int>(state.range(0));
  if (!useSet(set, "chs", "en")) return state.SkipWithError("no data set: build its dataset target");
  WikiSearchIndex::buildAll();
  const std::u16string query = queryOf(static_cast<std::size_t>(state.range(1)));
  std::size_t hits = 0;
  for (auto _ : state) {
    const std::vector<WikiSearchHit> found = WikiSearchIndex::search(query);
    hits = found.size();
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["hits"] = static_cast<double>(hits);
  state.SetLabel(set == 0 ? "default chs/en" : "large chs/en");
}

// Pairs of a short query and a name-like text.
std::vector<std::pair<std::u16string, std::u16string>> ratioPairs() {
  std::mt19937 random(7);
  const std::u16string letters = u"abcdefghijklmnopqrstuvwxyz火龙雷狼";
  const auto text = [&](std::size_t n) {
    std::u16string out;
    for (std::size_t i = 0; i < n; ++i) out += letters[random() % letters.size()];
    return out;
  };
  std::vector<std::pair<std::u16string, std::u16string>> pairs;
  for (int i = 0; i < 1000; ++i) pairs.emplace_back(text(8), text(40));
  return pairs;
}

void BM_Ratio(benchmark::State& state) {
  const auto pairs = ratioPairs();
  for (auto _ : state) {
    for (const auto& [q, t] : pairs) benchmark::DoNotOptimize(fuzzyRatio(q, t));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pairs.size()));
}

// The search's way: the query prepared once, then a ratio per row.
void BM_RatioPrepared(benchmark::State& state) {
  const auto pairs = ratioPairs();
  const RatioQuery query(pairs.front().first);
  for (auto _ : state) {
    for (const auto& [q, t] : pairs) benchmark::DoNotOptimize(query.ratio(t));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pairs.size()));
}

// The textbook table the bit-parallel form replaces.
int tableRatio(std::u16string_view a, std::u16string_view b) {
  std::vector<std::size_t> prev(b.size() + 1, 0), cur(b.size() + 1, 0);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      cur[j] = a[i - 1] == b[j - 1] ? prev[j - 1] + 1 : std::max(prev[j], cur[j - 1]);
    }
    std::swap(prev, cur);
  }
  const std::size_t n = a.size() + b.size();
  return n == 0 ? 100 : static_cast<int>((400 * prev[b.size()] + n) / (2 * n));
}

void BM_RatioTable(benchmark::State& state) {
  const auto pairs = ratioPairs();
  for (auto _ : state) {
    for (const auto& [q, t] : pairs) benchmark::DoNotOptimize(tableRatio(q, t));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pairs.size()));
}

void wikiSearchRounds(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->Iterations(smokeRun() ? 1 : 10);
}

BENCHMARK(BM_ColdBuild)->ArgsProduct({{0, 1}, {0, 1, 2}})->Apply(wikiSearchRounds);
BENCHMARK(BM_WarmQuery)->ArgsProduct({{0, 1}, {1, 3, 8, 20}})->Apply(wikiSearchRounds);
BENCHMARK(BM_Ratio)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RatioPrepared)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RatioTable)->Unit(benchmark::kMicrosecond);

}  // namespace
