// The search coordinator as the program runs it, over the installed default synthetic set: five
// worker threads, the Qt event loop of the interface thread, the summaries of the found builds
// and the result store's callbacks (filter, extra-skill counting). Figures:
// - per condition set: wall time, batches, and the longest interface-thread stall: over all loop
//   tasks, over the steps that read and summarise builds (per 200 builds), and over the tasks
//   that hand a whole batch on (the result store filters the batch and recounts the extra
//   skills of every filtered result);
// - stop latency: resetSearch in the middle of a long search until the state is Ended (the five
//   new workers have answered their handshakes);
// - the whole extra-skill search (its three phases on the four extra workers and the build
//   worker) on the medium set and on the data set's medium preset (what the snapshot tool's
//   --search-preset medium --extra runs): wall time, the process's CPU seconds meanwhile, checks
//   searched per second, the codes found; three runs each, the median reported (cut after two
//   minutes);
// - the process's peak RSS (the five workers and the interface together);
// - the start of a search on the interface thread (begin_ms): a new worker cache, and where its
//   time goes (BM_SearchStartParts: the cache, the job's JSON tree, its text). The job texts of
//   the extra-skill search's phases are written one per loop turn.
// Budgets: a stop reaches Ended within 100 ms, no stall over 16 ms per batch of 200 builds, peak
// memory under 400 MB; the medium preset's whole extra-skill search within 3 s and 12 CPU seconds.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/search/qt_main_loop_poster.h"
#include "base/sdk/core/thread_stop.h"
#include "domain/buildsim/coordinator/cache_simulator.h"
#include "domain/buildsim/coordinator/search_services.h"
#include "domain/buildsim/coordinator/worker_cache_loader.h"
#include "domain/gamedata/cache.h"
#include "installed_set.h"
#include "search_bench_measure.h"
#include "search_condition_sets.h"

namespace {

// The Qt loop poster, timing every task it runs and the builds summarised meanwhile.
class TimedLoop : public MainLoopPoster {
 public:
  explicit TimedLoop(QObject* context) : inner_(context) {}
  void post(std::function<void()> task) override {
    inner_.post([this, task = std::move(task)] {
      const std::int64_t before = summarised;
      const auto begin = SteadyClock::now();
      task();
      const double ms = msSince(begin);
      const std::int64_t builds = summarised - before;
      longestTaskMs = std::max(longestTaskMs, ms);
      if (handedOver) {
        longestHandOverMs = std::max(longestHandOverMs, ms);
      } else if (builds > 0) {
        longestStepPer200Ms = std::max(longestStepPer200Ms, ms / static_cast<double>((builds + 199) / 200));
      }
      handedOver = false;
    });
  }
  void resetFigures() {
    longestTaskMs = 0;
    longestStepPer200Ms = 0;
    longestHandOverMs = 0;
  }

  // Written on the interface thread only.
  std::int64_t summarised = 0;
  // Set while a task hands a batch on (onResults).
  bool handedOver = false;
  double longestTaskMs = 0;
  // Tasks that read and summarise builds, per 200 builds of the task.
  double longestStepPer200Ms = 0;
  // Tasks that hand a whole batch on: their last builds, the result store's filter and
  // extra-skill counting over the batch, and the state change.
  double longestHandOverMs = 0;

 private:
  QtMainLoopPoster inner_;
};

// The process's search module over the installed set, with the result callbacks the game-data
// cache installs in the program.
struct SearchModule {
  SearchModule() {
    BuildSimulatorServices services = gameDataSearchServices(loop);
    auto summarize = services.summarize;
    services.summarize = [this, summarize](GearBuild build) {
      ++loop->summarised;
      return summarize(std::move(build));
    };
    CacheSimulator::setServices(std::move(services));
    CacheStartup startup;
    startup.simulator = std::shared_ptr<CacheSimulatorPort>(&module(), [](CacheSimulatorPort*) {});
    Cache::setStartup(std::move(startup));
    Cache::initSimulatorCallbacks();
    auto results = sim().onResults;
    sim().onResults = [this, results](SearchCoordinator& co, const GearBuildSummaryList& list) {
      ++batches;
      loop->handedOver = true;
      const auto begin = SteadyClock::now();
      if (results) results(co, list);
      longestOnResultsMs = std::max(longestOnResultsMs, msSince(begin));
    };
    auto stateChanged = sim().onStateChanged;
    sim().onStateChanged = [this, stateChanged](SearchCoordinator& co, BuildSimulatorState state) {
      if (state == BuildSimulatorState::Working && (co.extraPhase() == 1 || co.extraPhase() == 2))
        ++progressReports;
      if (co.extraPhase() == 2 && phase1Ms < 0) phase1Ms = msSince(extraBegin);
      if (stateChanged) stateChanged(co, state);
    };
    auto extraSkills = sim().onExtraSkills;
    sim().onExtraSkills = [this, extraSkills](SearchCoordinator& co, const std::vector<std::int64_t>& codes) {
      checksMs = msSince(extraBegin);
      if (extraSkills) extraSkills(co, codes);
    };
    waitFor(BuildSimulatorState::Ended, 20000);
  }

  static CacheSimulator& module() { return CacheSimulator::instance(); }
  static BuildSimulator& sim() { return module().simulator(); }

  // Runs the loop until the coordinator is in `state`; false when the time is up. The state is
  // looked at every millisecond.
  static bool waitFor(BuildSimulatorState state, double timeoutMs) {
    if (sim().state == state) return true;
    const auto begin = SteadyClock::now();
    QEventLoop loop;
    QTimer check;
    check.setInterval(1);
    QObject::connect(&check, &QTimer::timeout, [&] {
      if (sim().state == state || msSince(begin) >= timeoutMs) loop.quit();
    });
    check.start();
    loop.exec();
    return sim().state == state;
  }
  // Runs the loop for `ms`.
  static void spin(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
  }
  void clearResults() {
    module().searchResults().clear();
    module().filterResults.clear();
    batches = 0;
    progressReports = 0;
    extraBegin = SteadyClock::now();
    phase1Ms = -1;
    checksMs = -1;
    longestOnResultsMs = 0;
    loop->summarised = 0;
    loop->resetFigures();
  }

  QObject context;
  std::shared_ptr<TimedLoop> loop = std::make_shared<TimedLoop>(&context);
  std::int64_t batches = 0;
  std::int64_t progressReports = 0;
  // Since the last clearResults: when the extra-skill search's slot checks (phase 1) and all its
  // checks (phases 1 and 2) were done, -1 until then.
  SteadyClock::time_point extraBegin = SteadyClock::now();
  double phase1Ms = -1;
  double checksMs = -1;
  // The result store's share of the longest task: filter and extra-skill counting of one batch.
  double longestOnResultsMs = 0;
};

SearchModule* searchModule() {
  if (!installedSetLoaded("search_e2e")) return nullptr;
  static SearchModule module;
  return &module;
}

// The module, or none with the benchmark marked as skipped.
SearchModule* searchModuleOrSkip(benchmark::State& state) {
  SearchModule* m = searchModule();
  if (m == nullptr) state.SkipWithError("no installed data set: build the dataset_default target");
  return m;
}

// Searches stop here (by a stop) when they have not ended by themselves.
double capMs() {
  return smoke() ? 300 : 60000;
}

void BM_CoordinatedSearch(benchmark::State& state, ConditionSet set) {
  SearchModule* m = searchModuleOrSkip(state);
  if (m == nullptr) return;
  const WorkerUserSettings settings = conditionSet(set, makeWorkerCache());
  double wallMs = 0;
  // The start on the interface thread: a new worker cache and the job texts.
  double beginMs = 0;
  bool capped = false;
  for (auto _ : state) {
    m->clearResults();
    const auto begin = SteadyClock::now();
    SearchModule::sim().beginSearch(settings);
    beginMs = msSince(begin);
    capped = !SearchModule::waitFor(BuildSimulatorState::Ended, capMs());
    wallMs = msSince(begin);
    if (capped) {
      SearchModule::sim().resetSearch();
      SearchModule::waitFor(BuildSimulatorState::Ended, 20000);
    }
  }
  state.counters["wall_ms"] = wallMs;
  state.counters["begin_ms"] = beginMs;
  state.counters["capped"] = capped ? 1 : 0;
  state.counters["builds"] = static_cast<double>(m->loop->summarised);
  state.counters["batches"] = static_cast<double>(m->batches);
  state.counters["longest_stall_ms"] = m->loop->longestTaskMs;
  state.counters["step_stall_per_200_builds_ms"] = m->loop->longestStepPer200Ms;
  state.counters["hand_over_stall_ms"] = m->loop->longestHandOverMs;
  state.counters["longest_on_results_ms"] = m->longestOnResultsMs;
  state.counters["peak_rss_MB"] = peakRssMb();
}
BENCHMARK_CAPTURE(BM_CoordinatedSearch, easy, ConditionSet::Easy)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_CoordinatedSearch, medium, ConditionSet::Medium)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_CoordinatedSearch, large_limit, ConditionSet::LargeLimit)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_CoordinatedSearch, many_builds, ConditionSet::ManyBuilds)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// Where the start of a search spends its time on the interface thread: the worker cache read
// from the tables, the job's JSON tree, and the tree written as text (mean of the iterations); and
// the longest step when the text is written in steps, as the coordinator does over loop turns.
void BM_SearchStartParts(benchmark::State& state) {
  if (searchModuleOrSkip(state) == nullptr) return;
  const WorkerUserSettings settings = conditionSet(ConditionSet::Medium, makeWorkerCache());
  double cacheMs = 0;
  double treeMs = 0;
  double textMs = 0;
  double textKb = 0;
  double longestStepMs = 0;
  for (auto _ : state) {
    auto begin = SteadyClock::now();
    const WorkerLoad job(makeWorkerCache(), settings, 3000);
    cacheMs += msSince(begin);
    begin = SteadyClock::now();
    const nlohmann::ordered_json tree = job.toJson();
    treeMs += msSince(begin);
    begin = SteadyClock::now();
    const std::string text = tree.dump();
    textMs += msSince(begin);
    textKb = static_cast<double>(text.size()) / 1024.0;
    // The same text written in steps, as the coordinator writes it over loop turns.
    WorkerLoad::TextWriter writer(std::make_shared<const WorkerLoad>(job));
    for (bool done = false; !done;) {
      begin = SteadyClock::now();
      done = writer.step();
      longestStepMs = std::max(longestStepMs, msSince(begin));
    }
  }
  const auto runs = static_cast<double>(state.iterations());
  state.counters["worker_cache_ms"] = cacheMs / runs;
  state.counters["job_tree_ms"] = treeMs / runs;
  state.counters["job_text_ms"] = textMs / runs;
  state.counters["job_text_kB"] = textKb;
  state.counters["longest_job_step_ms"] = longestStepMs;
}
BENCHMARK(BM_SearchStartParts)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(smoke() ? 1 : 10);

// A stop made while the build worker is deep in the hard set's search.
void BM_StopLatency(benchmark::State& state) {
  SearchModule* m = searchModuleOrSkip(state);
  if (m == nullptr) return;
  const WorkerUserSettings settings = conditionSet(ConditionSet::Hard, makeWorkerCache());
  double longest = 0;
  double total = 0;
  std::int64_t stops = 0;
  for (auto _ : state) {
    m->clearResults();
    SearchModule::sim().beginSearch(settings);
    SearchModule::spin(smoke() ? 20 : 300);
    const bool stillWorking = SearchModule::sim().state == BuildSimulatorState::Working;
    const auto begin = SteadyClock::now();
    SearchModule::sim().resetSearch();
    SearchModule::waitFor(BuildSimulatorState::Ended, 20000);
    const double ms = msSince(begin);
    if (!stillWorking) {
      state.SkipWithError("the search ended before the stop");
      return;
    }
    longest = std::max(longest, ms);
    total += ms;
    ++stops;
  }
  state.counters["stops"] = static_cast<double>(stops);
  state.counters["mean_stop_ms"] = total / static_cast<double>(stops);
  state.counters["longest_stop_ms"] = longest;
  state.counters["peak_rss_MB"] = peakRssMb();
}
BENCHMARK(BM_StopLatency)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(smoke() ? 1 : 10);

// CPU seconds of the whole process so far: the interface thread and every worker thread.
double processCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The whole extra-skill search: three phases on the four extra workers and the build worker.
// `set` is "medium" (the benchmark's set) or "preset_" and the name of one of the data set's
// presets.
void BM_ExtraSkillSearch(benchmark::State& state, const std::string& set) {
  SearchModule* m = searchModuleOrSkip(state);
  if (m == nullptr) return;
  const std::optional<WorkerUserSettings> settings =
      set.rfind("preset_", 0) == 0 ? presetConditionSet(set.substr(7))
                                   : std::optional(conditionSet(ConditionSet::Medium, makeWorkerCache()));
  if (!settings) {
    state.SkipWithError("the installed set has no such preset");
    return;
  }
  double wallMs = 0;
  double cpuSeconds = 0;
  // The start on the interface thread: a new worker cache and the job texts.
  double beginMs = 0;
  bool capped = false;
  for (auto _ : state) {
    m->clearResults();
    const double cpuBefore = processCpuSeconds();
    const auto begin = SteadyClock::now();
    SearchModule::sim().beginExtraSearch(*settings);
    beginMs = msSince(begin);
    capped = !SearchModule::waitFor(BuildSimulatorState::Ended, smoke() ? 300 : 120000);
    wallMs = msSince(begin);
    cpuSeconds = processCpuSeconds() - cpuBefore;
    if (capped) {
      SearchModule::sim().resetSearch();
      SearchModule::waitFor(BuildSimulatorState::Ended, 20000);
    }
  }
  state.counters["wall_ms"] = wallMs;
  state.counters["cpu_s"] = cpuSeconds;
  state.counters["begin_ms"] = beginMs;
  state.counters["slot_checks_ms"] = m->phase1Ms;
  state.counters["checks_ms"] = m->checksMs;
  state.counters["capped"] = capped ? 1 : 0;
  state.counters["checks_searched"] = static_cast<double>(m->progressReports);
  state.counters["checks_per_s"] = static_cast<double>(m->progressReports) / (wallMs / 1000.0);
  state.counters["found"] = static_cast<double>(SearchModule::sim().foundExtraSkills.size());
  state.counters["final_phase"] = SearchModule::sim().extraPhase();
  state.counters["longest_stall_ms"] = m->loop->longestTaskMs;
  state.counters["peak_rss_MB"] = peakRssMb();
}
BENCHMARK_CAPTURE(BM_ExtraSkillSearch, medium, std::string("medium"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(smoke() ? 1 : 3);
BENCHMARK_CAPTURE(BM_ExtraSkillSearch, preset_medium, std::string("preset_medium"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(smoke() ? 1 : 3);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The workers may still be searching (a capped search): they and every other thread started stop
  // before the statics go, as at the program's end.
  ThreadStop::stopAll();
  return 0;
}
