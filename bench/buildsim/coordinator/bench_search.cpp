// The build search on one thread over the installed default synthetic set, on the condition sets
// of search_condition_sets.h, and the checks of an extra-skill search on the medium set. Per set:
// the candidates (G), level entries and builds per second, the time to the first build and to
// the end (the result limit or exhaustion), and the process's peak RSS. Budgets: medium exhausts
// within 5 s, each of the two unarmoured sets that have builds within 20 ms; hard takes at most
// 1.2 G instructions (BM_SearchOnce under callgrind).
//
// The search runs the way the build worker runs it: 3-second slices, the builds of each slice
// taken out as reply text, then resumed.
//
// BM_SearchOnce runs the easy set (or the job OLLARO_BENCH_SEARCH_SET names) exactly once, for
// tools/callgrind_search.sh, which counts its instructions against the committed baseline.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "domain/buildsim/coordinator/build_simulator.h"
#include "domain/buildsim/coordinator/search_services.h"
#include "domain/buildsim/coordinator/worker_cache_loader.h"
#include "domain/buildsim/workers/build_simulator_extra_skills_worker.h"
#include "installed_set.h"
#include "search_bench_measure.h"
#include "search_condition_sets.h"
#include "search_reference_problems.h"

namespace {

// No search runs longer than this; a run cut here reports "capped" 1. A smoke run only proves
// that each search still runs, and cuts it early.
std::int64_t capMs() {
  return smoke() ? 50 : 60000;
}

double currentRssMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The program's slice clock, which also notes when the worker has its first build: it is asked at
// every level entry, and reads the time for that note only once.
class WatchedClock : public SliceClock {
 public:
  WatchedClock(const BuildSimulatorWorker* const* worker, SteadyClock::time_point begin)
      : worker_(worker), begin_(begin) {}
  void reset() override { slices_.reset(); }
  std::int64_t elapsedMs() override {
    if (firstBuildMs < 0 && *worker_ && (*worker_)->workerResultNum > 0) firstBuildMs = msSince(begin_);
    return slices_.elapsedMs();
  }

  double firstBuildMs = -1;

 private:
  const BuildSimulatorWorker* const* worker_;
  SteadyClock::time_point begin_;
  SteadySliceClock slices_;
};

struct SearchFigures {
  std::int64_t candidates = 0;
  std::int64_t preparations = 0;
  std::int64_t builds = 0;
  std::int64_t levelEntries = 0;
  SearchCounters counters;
  std::int64_t replyBytes = 0;
  double prepareMs = 0;
  double firstBuildMs = -1;
  double endMs = 0;
  double rssGrowthMb = 0;
  bool capped = false;
  bool exhausted = false;
};

SearchFigures runSearch(const WorkerLoad& job, std::int64_t cap, std::ostream* dump = nullptr,
                        std::size_t threads = 1) {
  SearchFigures f;
  const double rssAtStart = currentRssMb();
  double rssHigh = rssAtStart;
  const auto begin = SteadyClock::now();
  const BuildSimulatorWorker* self = nullptr;
  auto clock = std::make_unique<WatchedClock>(&self, begin);
  WatchedClock& watch = *clock;
  std::atomic<bool> cancel{false};
  BuildSimulatorWorker worker(1, std::move(clock), &cancel);
  self = &worker;
  worker.setSearchThreads(threads);
  worker.load = job;
  worker.initLoad();
  f.prepareMs = msSince(begin);
  f.preparations = static_cast<std::int64_t>(worker.preparations.size());
  for (const BuildPreparation& p : worker.preparations)
    f.candidates += static_cast<std::int64_t>(p.gears.size());

  // A short run is cut at its first slice end after the cap.
  worker.syncTime = std::min(worker.syncTime, cap);
  // A resumed level may find builds an unsliced run does not; a dump compares unsliced runs.
  if (dump) worker.syncTime = cap;
  auto takeReply = [&] {
    const std::string reply = worker.takeResults();
    f.replyBytes += static_cast<std::int64_t>(reply.size());
    if (dump) *dump << reply << '\n';
    rssHigh = std::max(rssHigh, currentRssMb());
  };
  // On several threads the walk goes on while a slice's builds are taken; past the cap it is
  // stopped for good.
  worker.onSliceEnd = [&] {
    takeReply();
    worker.resetTimer();
    if (msSince(begin) >= static_cast<double>(cap)) {
      f.capped = true;
      cancel = true;
    }
  };
  BuildWorkerState state = worker.start();
  for (;;) {
    takeReply();
    if (state != BuildWorkerState::WorkTimerFired) break;
    if (msSince(begin) >= static_cast<double>(cap)) {
      f.capped = true;
      break;
    }
    state = worker.restore();
  }
  f.endMs = msSince(begin);
  f.exhausted = state == BuildWorkerState::WorkFinished;
  f.builds = worker.workerResultNum;
  f.levelEntries = worker.counters.levelEntries;
  f.counters = worker.counters;
  f.firstBuildMs = watch.firstBuildMs >= 0 || f.builds == 0 ? watch.firstBuildMs : f.endMs;
  f.rssGrowthMb = rssHigh - rssAtStart;
  return f;
}

void BM_Search(benchmark::State& state, ConditionSet set) {
  if (!installedSetLoaded("search")) {
    state.SkipWithError("no installed data set: build the dataset_default target");
    return;
  }
  const WorkerCache cache = makeWorkerCache();
  const WorkerLoad job(cache, conditionSet(set, cache), 3000);
  state.SetLabel(describe(job.settings));
  SearchFigures f;
  // OLLARO_BENCH_SEARCH_DUMP=dir writes each set's replies (its builds with their ids, in order)
  // to dir/<name>.txt, unsliced, so that the builds of two versions of the search can be compared.
  std::ofstream dump;
  if (const char* dir = std::getenv("OLLARO_BENCH_SEARCH_DUMP")) {
    for (const NamedConditionSet& named : kConditionSets) {
      if (named.set == set) dump.open(std::string(dir) + "/" + named.name + ".txt");
    }
  }
  for (auto _ : state) {
    if (dump.is_open()) dump.seekp(0);
    f = runSearch(job, capMs(), dump.is_open() ? &dump : nullptr);
  }
  const double seconds = f.endMs / 1000.0;
  state.counters["G"] = static_cast<double>(f.candidates);
  state.counters["preparations"] = static_cast<double>(f.preparations);
  state.counters["builds"] = static_cast<double>(f.builds);
  state.counters["level_entries"] = static_cast<double>(f.levelEntries);
  state.counters["solver_calls"] = static_cast<double>(f.counters.solverCalls);
  state.counters["solves_remembered"] = static_cast<double>(f.counters.solvesRemembered);
  state.counters["solves_ruled_out"] = static_cast<double>(f.counters.solvesRuledOut);
  state.counters["entries_per_s"] = static_cast<double>(f.levelEntries) / seconds;
  state.counters["builds_per_s"] = static_cast<double>(f.builds) / seconds;
  state.counters["reply_bytes_per_build"] =
      f.builds > 0 ? static_cast<double>(f.replyBytes) / static_cast<double>(f.builds) : 0;
  state.counters["prepare_ms"] = f.prepareMs;
  state.counters["first_build_ms"] = f.firstBuildMs;
  state.counters["end_ms"] = f.endMs;
  state.counters["exhausted"] = f.exhausted ? 1 : 0;
  state.counters["capped"] = f.capped ? 1 : 0;
  state.counters["rss_growth_MB"] = f.rssGrowthMb;
  state.counters["peak_rss_MB"] = peakRssMb();
}
const bool kSearchRegistered = [] {
  for (const NamedConditionSet& named : kConditionSets) {
    benchmark::RegisterBenchmark((std::string("BM_Search/") + named.name).c_str(), BM_Search, named.set)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  return true;
}();

// The same searches on 1, 2, 4 and 8 threads (the argument; 0: the program's default,
// ParallelWalk::defaultThreads, which is four here): wall time (the builds, their order and ids
// are those of one thread). CPU time counts the worker's thread only. The worker starts its
// helpers only once a search has run a while (BuildSimulatorWorker::kHelperDelay). Budget: on the
// default no set more than 10 % slower than on one thread, and hard at least twice as fast on
// four threads as on one.
void BM_SearchThreads(benchmark::State& state, ConditionSet set) {
  if (!installedSetLoaded("search")) {
    state.SkipWithError("no installed data set: build the dataset_default target");
    return;
  }
  const WorkerCache cache = makeWorkerCache();
  const WorkerLoad job(cache, conditionSet(set, cache), 3000);
  const auto threads =
      state.range(0) == 0 ? ParallelWalk::defaultThreads() : static_cast<std::size_t>(state.range(0));
  SearchFigures f;
  for (auto _ : state) f = runSearch(job, capMs(), nullptr, threads);
  state.counters["threads"] = static_cast<double>(threads);
  state.counters["helper_starts"] = static_cast<double>(f.counters.helperStarts);
  state.counters["builds"] = static_cast<double>(f.builds);
  state.counters["level_entries"] = static_cast<double>(f.levelEntries);
  state.counters["solver_calls"] = static_cast<double>(f.counters.solverCalls);
  state.counters["end_ms"] = f.endMs;
  state.counters["exhausted"] = f.exhausted ? 1 : 0;
  state.counters["capped"] = f.capped ? 1 : 0;
  state.counters["peak_rss_MB"] = peakRssMb();
}

const bool kSearchThreadsRegistered = [] {
  const std::pair<const char*, ConditionSet> sets[] = {{"easy", ConditionSet::Easy},
                                                       {"medium", ConditionSet::Medium},
                                                       {"hard", ConditionSet::Hard},
                                                       {"infeasible", ConditionSet::Infeasible},
                                                       {"unarmoured", ConditionSet::Unarmoured},
                                                       {"unarmoured_high", ConditionSet::UnarmouredHigh}};
  for (const auto& [name, set] : sets) {
    benchmark::RegisterBenchmark((std::string("BM_SearchThreads/") + name).c_str(), BM_SearchThreads, set)
        ->ArgName("threads")
        ->Arg(1)
        ->Arg(0)
        ->Arg(2)
        ->Arg(4)
        ->Arg(8)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  return true;
}();

// The checks of an extra-skill search on the medium set (and on the unarmoured one), one after
// another on one thread: the
// slot checks of phase 1, then every skill level not yet wanted, skill by skill as phase 2 deals
// them out (a skill's levels stop at its first that does not fit). A check that does not fit
// searches to exhaustion, so the run is cut after a while ("capped" 1) and the figures are those
// of the checks searched until then. "fitting" counts every check that found a build, "reported"
// the codes the coordinator hands on: a slot code of phase 1 only when its count is above the
// wanted empty slots of its size (medium wants one size-1 slot, so -99 fits and is not handed on).
// The coordinator runs the checks on four workers; bench_search_e2e measures that.
void BM_ExtraSkillChecks(benchmark::State& state, ConditionSet set) {
  if (!installedSetLoaded("search")) {
    state.SkipWithError("no installed data set: build the dataset_default target");
    return;
  }
  const WorkerCache cache = makeWorkerCache();
  const WorkerUserSettings settings = conditionSet(set, cache);
  std::vector<std::int64_t> checks;
  for (std::size_t i = 0; i < 3; ++i) {
    for (const std::int64_t code : BuildSimulator::phase1Checks(i)) checks.push_back(code);
  }
  std::vector<std::pair<std::int64_t, std::vector<std::int64_t>>> queued;
  for (const SkillLevelCap& skill : gameDataSearchServices(nullptr).skillLevelCaps()) {
    std::int64_t wanted = 0;
    for (const auto& s : settings.conditions.skillConditions) {
      if (s->skillId == skill.skillId) wanted = std::max(wanted, s->level);
    }
    std::vector<std::int64_t> levels;
    for (std::int64_t level = wanted + 1; level <= skill.levelCap; ++level) levels.push_back(level);
    if (!levels.empty()) queued.emplace_back(skill.skillId, std::move(levels));
  }
  std::vector<std::vector<std::int64_t>> lists{checks};
  for (auto& list : BuildSimulator::balanceChecks(queued, BuildSimulator::kExtraWorkerCount)) {
    lists.push_back(std::move(list));
  }

  const IdMap<std::int64_t> wanted = BuildSimulator::wantedLevelsOf(settings.conditions);
  std::int64_t searched = 0;
  std::int64_t fitting = 0;
  std::int64_t reported = 0;
  double wallMs = 0;
  bool capped = false;
  for (auto _ : state) {
    searched = 0;
    fitting = 0;
    reported = 0;
    std::atomic<bool> cancel{false};
    const auto begin = SteadyClock::now();
    std::jthread watch([&](std::stop_token stop) {
      while (!stop.stop_requested() && msSince(begin) < static_cast<double>(capMs())) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      cancel = true;
    });
    for (const auto& list : lists) {
      WorkerExtraSearchCache extra;
      extra.checkIDs = list;
      BuildSimulatorExtraSkillsWorker worker(1, nullptr, &cancel);
      worker.load = WorkerLoad(cache, settings, 0, extra);
      worker.initLoad();
      auto progress = std::make_shared<WorkerInbox>();
      const BuildWorkerState outcome =
          worker.start({"", progress, MainSubMessageType::RespWorkerResultsSync, 1});
      // One progress message per check that began a search; a cancelled one did not finish.
      while (progress->poll()) ++searched;
      fitting += static_cast<std::int64_t>(worker.foundCodes.size());
      for (const std::int64_t code : worker.foundCodes) {
        reported += &list == &lists.front() && !BuildSimulator::phase1Reports(code, wanted) ? 0 : 1;
      }
      if (outcome == BuildWorkerState::WorkCancelled) {
        --searched;
        capped = true;
        break;
      }
    }
    wallMs = msSince(begin);
  }
  std::int64_t codes = 0;
  for (const auto& list : lists) codes += static_cast<std::int64_t>(list.size());
  state.counters["codes"] = static_cast<double>(codes);
  state.counters["checks_searched"] = static_cast<double>(searched);
  state.counters["fitting"] = static_cast<double>(fitting);
  state.counters["reported"] = static_cast<double>(reported);
  state.counters["capped"] = capped ? 1 : 0;
  state.counters["wall_ms"] = wallMs;
  state.counters["checks_per_s"] = static_cast<double>(searched) / (wallMs / 1000.0);
  state.counters["peak_rss_MB"] = peakRssMb();
}
BENCHMARK_CAPTURE(BM_ExtraSkillChecks, medium, ConditionSet::Medium)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_ExtraSkillChecks, unarmoured, ConditionSet::Unarmoured)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// One search of a job to its end, without slices: what the instruction count covers.
[[gnu::noinline]] std::int64_t searchToTheEnd(const WorkerLoad& job, SearchCounters& counters) {
  BuildSimulatorWorker worker;
  worker.load = job;
  worker.initLoad();
  worker.start();
  counters = worker.counters;
  return worker.workerResultNum;
}

// The job OLLARO_BENCH_SEARCH_SET names: a condition set as kConditionSets names it (easy when
// unset) over the installed set, or one of the oracle's small reference problems ("small1" to
// "small12"), which need no installed set.
std::optional<WorkerLoad> namedJob(benchmark::State& state) {
  const char* given = std::getenv("OLLARO_BENCH_SEARCH_SET");
  const std::string name = given ? given : "easy";
  for (auto& [problem, load] : smallReferenceProblems()) {
    if (problem == name) return load;
  }
  const std::optional<ConditionSet> set = conditionSetNamed(name);
  if (!set) {
    state.SkipWithError("OLLARO_BENCH_SEARCH_SET names no condition set");
    return std::nullopt;
  }
  if (!installedSetLoaded("search")) {
    state.SkipWithError("no installed data set: build the dataset_default target");
    return std::nullopt;
  }
  const WorkerCache cache = makeWorkerCache();
  return WorkerLoad(cache, conditionSet(*set, cache), 0);
}

// One run of the job namedJob gives and nothing else, for an instruction count.
void BM_SearchOnce(benchmark::State& state) {
  const std::optional<WorkerLoad> named = namedJob(state);
  if (!named) return;
  const WorkerLoad& job = *named;
  std::int64_t builds = 0;
  SearchCounters counters;
  for (auto _ : state) builds = searchToTheEnd(job, counters);
  state.counters["builds"] = static_cast<double>(builds);
  state.counters["level_entries"] = static_cast<double>(counters.levelEntries);
  state.counters["complete_nodes"] = static_cast<double>(counters.completeNodes);
  state.counters["bonus_nodes"] = static_cast<double>(counters.bonusNodes);
}
BENCHMARK(BM_SearchOnce)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
