// Cost of carrying the worker cache inside every job: encoding the job text on the interface
// thread, and parsing plus decoding it on a worker. The budgets (encode under 150 ms, decode
// under 200 ms on the default synthetic set, one core) are read off these figures.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "buildsim/json_io.h"
#include "synthetic_job.h"

namespace {

SyntheticSize benchSize() {
  SyntheticSize size;
  if (std::getenv("OLLARO_BENCH_SMOKE")) {
    size.skills = 40;
    size.weaponSkills = 10;
    size.decorations = 40;
    size.armourPieces = 50;
    size.talismans = 10;
    size.weaponsPerType = 4;
  }
  return size;
}

const WorkerLoad& benchJob() {
  static const WorkerLoad job = makeSyntheticJob(makeSyntheticCache(benchSize(), 20261214), 6, 7);
  return job;
}

void BM_EncodeJobText(benchmark::State& state) {
  const WorkerLoad& job = benchJob();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = job.toJsonText();
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["job_text_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeJobText)->Unit(benchmark::kMillisecond);

void BM_ParseJobText(benchmark::State& state) {
  const std::string text = benchJob().toJsonText();
  for (auto _ : state) benchmark::DoNotOptimize(json_io::parse(text));
}
BENCHMARK(BM_ParseJobText)->Unit(benchmark::kMillisecond);

void BM_ParseAndDecodeJob(benchmark::State& state) {
  const std::string text = benchJob().toJsonText();
  for (auto _ : state) {
    WorkerLoad job = WorkerLoad::fromJsonText(text);
    benchmark::DoNotOptimize(job);
  }
}
BENCHMARK(BM_ParseAndDecodeJob)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
