// A burst of setting changes as a slider's drag or a run of toggles makes them: 60 changes, one
// every 4 ms, on the interface thread, to a preferences file of a well-used profile (150 settings,
// 26 KB) on the build tree's disk, a real one, where a flush to the disk costs what it costs a
// user. What it measures is what a tap meanwhile waits for: the interface thread's worst stall,
// the longest single change (counter worst_stall_ms, budget under 2 ms), and the time the changes
// of a burst took together (the benchmark's time). The store is opened before each burst and
// closed after it, outside the timing; the close waits for the last write.
//
// The same burst on the store kept in memory alone is the floor: what the machine itself costs a
// change (a thread put off the processor for a while shows in the worst stall of both).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/sdk/core/memory_preferences_store.h"
#include "base/sdk/platform/json_preferences_store.h"
#include "smoke_run.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kChangesInABurst = 60;
constexpr auto kBetweenChanges = std::chrono::milliseconds(4);

// Settings of a profile used for a while: flags, numbers, texts and a few long lists.
void fillProfile(PreferencesStore& store) {
  std::vector<std::pair<std::string, PreferenceValue>> values;
  for (int i = 0; i < 150; ++i) {
    std::vector<std::string> list;
    for (int n = 0; n < 20; ++n)
      list.push_back("app://wiki/detail?id=" + std::to_string(83886080 + i * 100 + n));
    const PreferenceValue kinds[] = {i % 2 == 0, std::int64_t{i} * 1000, i * 0.25,
                                     std::string(24, static_cast<char>('a' + i % 26)), std::move(list)};
    values.emplace_back("setting_" + std::to_string(i), kinds[i % 5]);
  }
  store.setValues(values);
}

// Runs the bursts on the stores `open` makes, one a burst; the worst single change in the counter.
template <class Open>
void burstOfChanges(benchmark::State& state, Open open) {
  Clock::duration worst{};
  std::int64_t round = 0;
  for (auto _ : state) {
    std::unique_ptr<PreferencesStore> store = open();
    Clock::duration burst{};
    for (int i = 0; i < kChangesInABurst; ++i) {
      const auto begin = Clock::now();
      store->setInt("user_setting_slider", ++round);
      const auto took = Clock::now() - begin;
      burst += took;
      worst = std::max(worst, took);
      std::this_thread::sleep_for(kBetweenChanges);
    }
    state.SetIterationTime(std::chrono::duration<double>(burst).count());
    store.reset();
  }
  state.counters["worst_stall_ms"] = std::chrono::duration<double, std::milli>(worst).count();
}

void BM_PreferencesBurst(benchmark::State& state) {
  const fs::path folder = fs::path(OLLARO_BUILD_ROOT) / ("bench_preferences_" + std::to_string(::getpid()));
  const fs::path file = folder / "preferences.json";
  fs::remove_all(folder);
  fillProfile(*std::make_unique<JsonPreferencesStore>(file));
  burstOfChanges(state, [&] { return std::make_unique<JsonPreferencesStore>(file); });
  state.counters["file_bytes"] = static_cast<double>(fs::file_size(file));
  fs::remove_all(folder);
}
BENCHMARK(BM_PreferencesBurst)
    ->UseManualTime()
    ->Iterations(smokeRun() ? 1 : 20)
    ->Unit(benchmark::kMillisecond);

void BM_PreferencesBurstInMemory(benchmark::State& state) {
  MemoryPreferencesStore profile;
  fillProfile(profile);
  burstOfChanges(state, [&] { return std::make_unique<MemoryPreferencesStore>(profile); });
}
BENCHMARK(BM_PreferencesBurstInMemory)
    ->UseManualTime()
    ->Iterations(smokeRun() ? 1 : 20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
