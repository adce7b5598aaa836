// Generating whole data sets: time per phase and bytes written, for the default and large sizes.
// Run on one core (taskset -c 0) for the figures that matter on small CI machines.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "dataset.h"
#include "smoke_run.h"

namespace {

void generate(benchmark::State& state, SizeClass size, const char* folder) {
  if (smokeRun()) size = SizeClass::Small;
  Options o = defaultOptions();
  o.size = size;
  o.out = std::filesystem::temp_directory_path() / folder;
  Report last;
  for (auto _ : state) {
    std::filesystem::remove_all(o.out);
    Report report;
    runDataGen(o, report);
    last = report;
  }
  std::size_t bytes = 0;
  for (const auto& [name, n] : last.bytes) bytes += n;
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["files"] = static_cast<double>(last.bytes.size());
  for (const auto& [phase, seconds] : last.phases) state.counters[phase + "_s"] = seconds;
  std::filesystem::remove_all(o.out);
}

void BM_DatagenDefault(benchmark::State& state) {
  generate(state, SizeClass::Default, "ollaro_bench_datagen_default");
}
void BM_DatagenLarge(benchmark::State& state) {
  generate(state, SizeClass::Large, "ollaro_bench_datagen_large");
}

BENCHMARK(BM_DatagenDefault)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_DatagenLarge)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
