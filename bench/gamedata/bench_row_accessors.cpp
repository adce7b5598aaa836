// One pass of the typed row accessors over the installed default synthetic set, as the weapon and
// armour lists, filters and the search's caches read it: for every weapon its rarity, slots,
// attack, handicraft sharpness (for the types that have a gauge) and four skill ids; for every armour piece
// its rarity and seven skill id and level pairs.
//
// Target (Release, one core: taskset -c 0): one pass < 2 ms. The plain reads (everything but the
// handicraft sharpness, which is a new list by design) make no allocation: the "allocs" counter of
// BM_PlainReads stays 0. The set is the build tree's assets/ (the dataset_default target writes it).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/data/asset_bundle.h"
#include "base/sdk/data/data_set_inputs.h"
#include "base/sdk/data/load_cache.h"
#include "domain/gamedata/armor_row.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/weapon_row.h"
#include "domain/gamedata/weapon_type.h"
#include "installed_set.h"

namespace {

std::atomic<std::int64_t> allocations{0};

}  // namespace

// Counts every allocation of the process, so a pass can show it makes none.
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

namespace fs = std::filesystem;

// Loads the installed set once and links its relations.
bool loadOnce() {
  static const bool loaded = [] {
    if (!haveInstalledSet()) return false;
    Logger::setRootLevel(LogLevel::INFO);
    auto previous = setConsoleSink([](std::string_view) {});
    ConfigManager::libFolder = kBuildRoot / "bench_scratch" / "row_accessors";
    fs::remove_all(ConfigManager::libFolder);
    fs::create_directories(ConfigManager::libFolder / "assets");
    AssetBundle::setInstalledRoot(kBuildRoot);
    ConfigManager::inputs.appLang = "chs";
    ConfigManager::inputs.dataLang = "chs";
    ConfigManager::inputs.secondDataLang = "en";
    ConfigManager::reloadData();
    Cache::setTableSource([](std::string_view id) { return ConfigManager::getTable(id); });
    Cache::tables = {};
    Cache::preloadRelations();
    setConsoleSink(std::move(previous));
    return true;
  }();
  return loaded;
}

// The plain reads of one pass; returns a sum so nothing is optimised away.
std::int64_t plainPass(std::size_t& rows) {
  std::int64_t sum = 0;
  for (WeaponType type : kWeaponTypes) {
    for (const DataTDRow* row : Cache::getTableRows(weaponTypeName(type))) {
      sum += WeaponRow::rarity(*row) + WeaponRow::attack(*row);
      sum += WeaponRow::slots(*row) != nullptr;
      for (int i = 0; i < 4; ++i) sum += WeaponRow::skillId(*row, i);
      ++rows;
    }
  }
  for (const DataTDRow* row : Cache::getTableRows("armordata")) {
    sum += ArmorRow::rarity(*row);
    for (int i = 0; i < 7; ++i) sum += ArmorRow::skillId(*row, i) + ArmorRow::skillLevel(*row, i);
    ++rows;
  }
  return sum;
}

std::int64_t sharpnessPass() {
  std::int64_t sum = 0;
  for (WeaponType type : kWeaponTypes) {
    for (const DataTDRow* row : Cache::getTableRows(weaponTypeName(type))) {
      // Bowguns and bows have no sharpness gauge: the weapon page asks hasSharpness first.
      if (WeaponRow::hasSharpness(*row)) sum += WeaponRow::sharpnessSkilled(*row)[0];
    }
  }
  return sum;
}

void BM_OnePass(benchmark::State& state) {
  if (!loadOnce()) {
    state.SkipWithError("no installed data set: build the dataset_default target");
    return;
  }
  std::size_t rows = 0;
  for (auto _ : state) {
    rows = 0;
    benchmark::DoNotOptimize(plainPass(rows) + sharpnessPass());
  }
  state.counters["rows"] = static_cast<double>(rows);
}

void BM_PlainReads(benchmark::State& state) {
  if (!loadOnce()) {
    state.SkipWithError("no installed data set: build the dataset_default target");
    return;
  }
  std::size_t rows = 0;
  std::int64_t allocs = 0;
  for (auto _ : state) {
    rows = 0;
    const std::int64_t before = allocations.load(std::memory_order_relaxed);
    benchmark::DoNotOptimize(plainPass(rows));
    allocs = allocations.load(std::memory_order_relaxed) - before;
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["allocs"] = static_cast<double>(allocs);
}

BENCHMARK(BM_OnePass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReads)->Unit(benchmark::kMillisecond);

}  // namespace
