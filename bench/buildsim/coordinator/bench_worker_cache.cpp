// Cost of carrying the worker cache inside every job: encoding the job text on the interface
// thread, parsing plus decoding it on a worker, and preparing the search from it. The budgets (encode under
// 150 ms, decode under 200 ms on the default synthetic set, one core) are read off these figures.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "domain/buildsim/engine/build_branch.h"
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

void BM_ParseAndDecodeJob(benchmark::State& state) {
  const std::string text = benchJob().toJsonText();
  for (auto _ : state) {
    WorkerLoad job = WorkerLoad::fromJsonText(text);
    benchmark::DoNotOptimize(job);
  }
}
BENCHMARK(BM_ParseAndDecodeJob)->Unit(benchmark::kMillisecond);

// The preparation a worker runs at the start of every job and every extra-skill check; reports
// the candidate count G for six wanted skills.
void BM_AnalyzeJob(benchmark::State& state) {
  const WorkerLoad job = WorkerLoad::fromJsonText(benchJob().toJsonText());
  std::size_t candidates = 0;
  for (auto _ : state) {
    std::vector<BuildPreparation> prepared = BuildBranch::analyze(job);
    candidates = prepared.front().gears.size();
    benchmark::DoNotOptimize(prepared);
  }
  state.counters["candidates"] = static_cast<double>(candidates);
}
BENCHMARK(BM_AnalyzeJob)->Unit(benchmark::kMillisecond);

}  // namespace
