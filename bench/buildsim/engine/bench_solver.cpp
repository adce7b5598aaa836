// Cost of one decoration solve, on inputs recorded from real searches over the default synthetic
// data set: the gear search runs a few jobs until it has handed the solver enough inputs, and
// every recorded input is then solved again and again. A baseline, with no budget.
//
// The recording searches' counters (level entries, solves, cuts) are printed beside it.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>

#include "base/sdk/core/logger.h"
#include "domain/buildsim/engine/build_simulator_worker.h"
#include "synthetic_job.h"

namespace {

bool smoke() {
  return std::getenv("OLLARO_BENCH_SMOKE") != nullptr;
}

struct RecordedSolve {
  Solver::SkillNeeds needs;
  std::vector<DecorStock::Entry> stock;
  Solver::FreeSlots slots;
  const DecorMap* unique;
  const DecorListMap* normal;
};

// The searches stay alive with their preparations: the recorded inputs point into them.
struct Recording {
  std::vector<std::unique_ptr<std::atomic<bool>>> cancelFlags;
  std::vector<std::unique_ptr<BuildSimulatorWorker>> workers;
  std::vector<RecordedSolve> solves;
  SearchCounters counters;
};

const Recording& recording() {
  static const Recording recorded = [] {
    const ConsoleSink previous = setConsoleSink([](std::string_view) {});
    Recording out;
    SyntheticSize size;
    std::size_t perJob = 3000;
    if (smoke()) {
      size = SyntheticSize{40, 10, 40, 50, 10, 4};
      perJob = 200;
    }
    const WorkerCache cache = makeSyntheticCache(size, 20261214);
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
      auto& cancel = *out.cancelFlags.emplace_back(std::make_unique<std::atomic<bool>>(false));
      auto& worker = out.workers.emplace_back(std::make_unique<BuildSimulatorWorker>(1, nullptr, &cancel));
      std::size_t taken = 0;
      const BuildPreparation& prep = worker->preparation;
      worker->solveObserver = [&](const Solver::SkillNeeds& needs, const DecorStock& stock,
                                  const Solver::FreeSlots& slots) {
        const auto entries = stock.entries();
        out.solves.push_back({needs,
                              {entries.begin(), entries.end()},
                              slots,
                              prep.cachedUniqueDecors.get(),
                              prep.cachedNormalDecors.get()});
        // Enough from this job: stop its search.
        if (++taken >= perJob) cancel = true;
      };
      worker->load = makeSyntheticJob(cache, 4 + static_cast<int>(seed % 4), seed);
      worker->initLoad();
      worker->syncTime = 0;
      worker->start();
      worker->solveObserver = nullptr;
      const SearchCounters& c = worker->counters;
      out.counters.levelEntries += c.levelEntries;
      out.counters.solverCalls += c.solverCalls;
      out.counters.solverSuccesses += c.solverSuccesses;
      out.counters.cuts102 += c.cuts102;
      out.counters.cuts101 += c.cuts101;
      out.counters.cuts11 += c.cuts11;
      out.counters.cuts12 += c.cuts12;
    }
    setConsoleSink(previous);
    return out;
  }();
  return recorded;
}

void BM_Solve(benchmark::State& state) {
  const Recording& rec = recording();
  SolverWorkspace workspace;
  DecorStock stock;
  std::int64_t solved = 0;
  std::size_t next = 0;
  for (auto _ : state) {
    const RecordedSolve& input = rec.solves[next];
    next = next + 1 == rec.solves.size() ? 0 : next + 1;
    stock.clear();
    for (const auto& entry : input.stock) stock.set(*entry.decor, entry.count);
    Solver::FreeSlots slots = input.slots;
    Solver solver(input.needs, stock, slots, *input.unique, *input.normal, &workspace);
    solved += solver.solve() ? 1 : 0;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["inputs"] = static_cast<double>(rec.solves.size());
  state.counters["solved_share"] = static_cast<double>(solved) / static_cast<double>(state.iterations());
  const SearchCounters& c = rec.counters;
  state.counters["search_level_entries"] = static_cast<double>(c.levelEntries);
  state.counters["search_solves"] = static_cast<double>(c.solverCalls);
  state.counters["search_solve_successes"] = static_cast<double>(c.solverSuccesses);
  state.counters["cuts_102"] = static_cast<double>(c.cuts102);
  state.counters["cuts_101"] = static_cast<double>(c.cuts101);
  state.counters["cuts_11"] = static_cast<double>(c.cuts11);
  state.counters["cuts_12"] = static_cast<double>(c.cuts12);
}
BENCHMARK(BM_Solve);

}  // namespace
