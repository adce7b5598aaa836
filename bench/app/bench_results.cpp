// The results page over a filled result store of 2,000 found builds (the "large-limit" search's
// limit), offscreen, on the interface thread, with the search at rest:
// - the page opened with its first screen of cards laid out in 1280 × 800 and painted (budget:
//   under 100 ms);
// - the filter dialog opened over the results, laid out and painted (under 100 ms);
// - a sort applied from the sort dialog: the results sorted, the page's cards rebuilt, laid out and
//   painted (under 100 ms);
// - `summary` for every result (budget: under 30 ms);
// - `applySkillFilter` + `updateExtraSkills` with one and with three filter keys (under 10 ms);
// - `applySort` with three ticked comparators (under 2 ms);
// - `fromBuild` + `encode` for one save (under 1 ms);
// - a batch of 200 results appended with the layout of the visible cards (under 16 ms);
// - the worst step of a viewport-by-viewport scroll through all the cards (under 16 ms).
//
// The results are made from the set's own armour, talisman and weapon rows (skills, defence and
// resistances varied per result), not by a search, so the figures measure the page alone.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <memory>

#include "app/program/program_kit_seams.h"
#include "base/buildsim/records/search_presets.h"
#include "base/sdk/core/memory_preferences_store.h"
#include "base/sdk/formats/data_td_row.h"
#include "build_pages_bench.h"
#include "domain/buildsim/coordinator/cache_simulator.h"
#include "domain/buildsim/summaries/gear_build_summary.h"
#include "domain/buildsim/summaries/result_sorter.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/persist.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/user_data.h"
#include "features/pages/build/options/build_option.h"
#include "features/pages/build/results/page_build_results.h"
#include "features/pages/build/search_control.h"
#include "installed_set.h"
#include "ui/game/widgets/results/shared_dialog_build_result_filter.h"
#include "ui/kit/dynamic_grid.h"
#include "ui/kit/theme_colors.h"
#include "view_bench_host.h"

namespace {

constexpr int kResults = 2000;
constexpr int kBatch = 200;

// Under CTest's smoke run the scroll stops after a few viewports.
bool smoke() {
  return !qEnvironmentVariableIsEmpty("OLLARO_BENCH_SMOKE");
}

class RestingResultsSearch : public SearchControl {
 public:
  BuildSimulatorState state() const override { return BuildSimulatorState::Ended; }
  int extraPhase() const override { return -1; }
  std::int64_t extraProgress() const override { return 0; }
  std::int64_t elapsedMilliseconds() const override { return 0; }
  std::string lastError() const override { return {}; }
  void beginSearch(WorkerUserSettings) override {}
  void beginExtraSearch(WorkerUserSettings) override {}
  void resetSearch() override {}
};

std::vector<std::int64_t> rowIds(const char* table) {
  std::vector<std::int64_t> out;
  for (const DataTDRow* row : Cache::getTableRows(table))
    out.push_back(std::get<std::int64_t>(row->values[0]));
  return out;
}

struct Rows {
  std::vector<std::int64_t> armour, talismans, weapons, skills;
};

const Rows& rows() {
  static const Rows r{rowIds("armordata"), rowIds("amuletdata"), rowIds("longsword"),
                      rowIds("skillcommondata")};
  return r;
}

// Result `i`: five armour pieces with two skills each, a talisman and a weapon; unsummarised.
std::shared_ptr<GearBuildSummary> makeResult(int i) {
  const Rows& r = rows();
  GearBuild build;
  for (std::size_t part = 0; part < 5; ++part) {
    auto gear = std::make_shared<GearData>();
    gear->part = static_cast<std::int64_t>(part);
    gear->gearId = r.armour[(static_cast<std::size_t>(i) * 5 + part) % r.armour.size()];
    gear->def = 40 + (i * 7 + static_cast<int>(part)) % 30;
    gear->resists[part] = (i + static_cast<int>(part)) % 5 - 2;
    gear->skills[r.skills[(static_cast<std::size_t>(i) + part) % r.skills.size()]] = 1;
    gear->skills[r.skills[(static_cast<std::size_t>(i) * 3 + part * 11) % r.skills.size()]] = 1 + (i % 2);
    build.gears[part] = gear;
  }
  auto talisman = std::make_shared<GearData>();
  talisman->part = 5;
  talisman->gearId = r.talismans[static_cast<std::size_t>(i) % r.talismans.size()];
  build.gears[5] = talisman;
  auto weapon = std::make_shared<GearData>();
  weapon->part = 6;
  weapon->gearDataType = GearData::kWeapon;
  weapon->gearId = r.weapons[static_cast<std::size_t>(i) % r.weapons.size()];
  build.gears[6] = weapon;
  return std::make_shared<GearBuildSummary>(std::move(build));
}

GearBuildSummaryList makeResults(int count, int from = 0) {
  GearBuildSummaryList list;
  list.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) list.push_back(makeResult(from + i));
  return list;
}

// The store filled with `results`, no filter, summarised, nothing fired.
void fillStore(const GearBuildSummaryList& results) {
  CacheSimulator& store = CacheSimulator::instance();
  store.filterSkills.clear();
  store.searchResults() = results;
  for (const auto& r : results) r->summary();
  store.filterResults.clear();
  store.applySkillFilterOnResults(results);
}

bool resultsPagePrepared() {
  static const bool ready = [] {
    if (!startBuildPagesBench("bench_results", std::make_shared<RestingResultsSearch>())) return false;
    if (!useSearchPreset("large-limit")) return false;
    const Rows& r = rows();
    return !r.armour.empty() && !r.talismans.empty() && !r.weapons.empty() && !r.skills.empty();
  }();
  return ready;
}

void settleResults() {
  for (int i = 0; i < 6; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QCoreApplication::sendPostedEvents();
}

// Until the work the last change posted is done: each round delivers what the round before posted
// (a build queued by an event, the layout requests of the cards it built, their paint).
void settleResultsFully() {
  for (int round = 0; round < 3; ++round) {
    settleResults();
    QCoreApplication::processEvents();
  }
}

int builtCards(const PageBuildResults& page) {
  return static_cast<int>(page.grid()->findChildren<QWidget*>("resultCard").size());
}

void BM_ResultsPageOpens(benchmark::State& state) {
  if (!resultsPagePrepared()) return state.SkipWithError("no installed default set");
  fillStore(makeResults(kResults));
  int cards = 0;
  for (auto _ : state) {
    auto* page = new PageBuildResults();
    view_bench::layOut(page);
    settleResults();
    view_bench::paint(page);
    cards = builtCards(*page);
    state.PauseTiming();
    view_bench::dispose(page);
    state.ResumeTiming();
  }
  state.counters["results"] = kResults;
  state.counters["cards_built"] = cards;
}

void BM_ResultsFilterDialogOpens(benchmark::State& state) {
  if (!resultsPagePrepared()) return state.SkipWithError("no installed default set");
  fillStore(makeResults(kResults));
  // The tiles: every skill of the results, as none is wanted.
  CacheSimulator::instance().updateExtraSkills({});
  std::size_t tiles = 0;
  for (auto _ : state) {
    auto* dialog =
        new SharedDialogBuildResultFilter([]() -> SimulatorPreset& { return BuildOption::preset(); });
    view_bench::layOut(dialog);
    settleResults();
    view_bench::paint(dialog);
    tiles = dialog->codes().size();
    state.PauseTiming();
    view_bench::dispose(dialog);
    state.ResumeTiming();
  }
  state.counters["tiles"] = static_cast<double>(tiles);
}

// The sort dialog's ok: two orders in turn, so that the cards change every time.
void BM_SortApplied(benchmark::State& state) {
  if (!resultsPagePrepared()) return state.SkipWithError("no installed default set");
  fillStore(makeResults(kResults));
  auto* page = new PageBuildResults();
  view_bench::layOut(page);
  settleResultsFully();
  view_bench::paint(page);
  bool byFirst = false;
  for (auto _ : state) {
    auto sorter = std::make_shared<Sorter>();
    byFirst = !byFirst;
    sorter->comparators[byFirst ? 0 : 1]->checked = true;
    page->applySorter(std::move(sorter));
    settleResultsFully();
    view_bench::paint(page);
  }
  view_bench::dispose(page);
}

void BM_SummaryForAll(benchmark::State& state) {
  if (!resultsPagePrepared()) return state.SkipWithError("no installed default set");
  for (auto _ : state) {
    state.PauseTiming();
    GearBuildSummaryList results = makeResults(kResults);
    state.ResumeTiming();
    for (const auto& r : results) r->summary();
    benchmark::DoNotOptimize(results.back()->defence);
    state.PauseTiming();
    results.clear();  // freed outside the timing
    state.ResumeTiming();
  }
}

void BM_FilterAndExtraSkills(benchmark::State& state) {
  if (!resultsPagePrepared()) return state.SkipWithError("no installed default set");
  fillStore(makeResults(kResults));
  CacheSimulator& store = CacheSimulator::instance();
  // Keys the results carry (the first results' skills) so the filter keeps some and drops many.
  IdMap<std::int64_t> keys;
  for (const auto& r : store.searchResults()) {
    for (const auto& [skill, level] : r->skills) {
      if (static_cast<std::int64_t>(keys.size()) < state.range(0) && !keys.count(skill)) keys[skill] = 1;
    }
    if (static_cast<std::int64_t>(keys.size()) >= state.range(0)) break;
  }
  std::size_t kept = 0;
  for (auto _ : state) {
    store.filterSkills = keys;
    store.applySkillFilter();
    const std::vector<std::int64_t> extra = store.updateExtraSkills(keys);
    kept = store.filterResults.size();
    benchmark::DoNotOptimize(extra.data());
  }
  store.filterSkills.clear();
  state.counters["keys"] = static_cast<double>(keys.size());
  state.counters["kept"] = static_cast<double>(kept);
}

void BM_SortThreeComparators(benchmark::State& state) {
  if (!resultsPagePrepared()) return state.SkipWithError("no installed default set");
  const GearBuildSummaryList results = makeResults(kResults);
  for (const auto& r : results) r->summary();
  Sorter sorter;
  for (std::size_t k = 0; k < 3 && k < sorter.comparators.size(); ++k) sorter.comparators[k]->checked = true;
  GearBuildSummaryList list;
  for (auto _ : state) {
    state.PauseTiming();
    list = results;  // search order each time
    state.ResumeTiming();
    sorter.applySort(list);
    benchmark::DoNotOptimize(list.front().get());
  }
}

void BM_SaveEncoding(benchmark::State& state) {
  if (!resultsPagePrepared()) return state.SkipWithError("no installed default set");
  const std::shared_ptr<GearBuildSummary> result = makeResult(7);
  result->summary();
  std::size_t length = 0;
  for (auto _ : state) {
    const std::shared_ptr<UserBuild> build = UserBuild::fromBuild(result->build);
    const std::string code = build->encode(0);
    length = code.size();
    benchmark::DoNotOptimize(code.data());
  }
  state.counters["code_length"] = static_cast<double>(length);
}

void BM_BatchAppend(benchmark::State& state) {
  if (!resultsPagePrepared()) return state.SkipWithError("no installed default set");
  const GearBuildSummaryList base = makeResults(kResults);
  const GearBuildSummaryList batch = makeResults(kBatch, kResults);
  for (const auto& r : batch) r->summary();
  fillStore(base);
  auto* page = new PageBuildResults();
  view_bench::layOut(page);
  settleResultsFully();
  CacheSimulator& store = CacheSimulator::instance();
  for (auto _ : state) {
    store.searchResults().insert(store.searchResults().end(), batch.begin(), batch.end());
    store.applySkillFilterOnResults(batch);
    store.simUpdate().rebuild();
    settleResultsFully();
    state.PauseTiming();
    // Back to the base list: every card is built again, laid out and painted here, and the
    // dropped ones deleted, so none of it spills into the next timed append.
    fillStore(base);
    store.simUpdate().rebuild();
    settleResultsFully();
    state.ResumeTiming();
  }
  state.counters["cards_built"] = builtCards(*page);
  view_bench::dispose(page);
}

// One iteration scrolls from the top to the end a viewport at a time (through 500 viewports of
// cards); the time is the worst step.
void BM_ScrollWorstStep(benchmark::State& state) {
  if (!resultsPagePrepared()) return state.SkipWithError("no installed default set");
  fillStore(makeResults(kResults));
  auto* page = new PageBuildResults();
  view_bench::layOut(page);
  settleResults();
  QScrollBar* bar = page->grid()->verticalScrollBar();
  int steps = 0;
  double total = 0;
  for (auto _ : state) {
    bar->setValue(0);
    settleResults();
    double worst = 0;
    steps = 0;
    total = 0;
    QElapsedTimer clock;
    // The bar's end grows while lines are measured: step until a step no longer moves it.
    while (!smoke() || steps < 3) {
      const int before = bar->value();
      clock.start();
      bar->setValue(before + page->grid()->viewport()->height());
      settleResults();
      const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      if (bar->value() == before) break;
      worst = std::max(worst, ms);
      total += ms;
      ++steps;
    }
    state.SetIterationTime(worst / 1000.0);
  }
  state.counters["steps"] = steps;
  state.counters["mean_step_ms"] = steps > 0 ? total / steps : 0;
  view_bench::dispose(page);
}

}  // namespace

BENCHMARK(BM_ResultsPageOpens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultsFilterDialogOpens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortApplied)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummaryForAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterAndExtraSkills)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortThreeComparators)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveEncoding)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BatchAppend)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollWorstStep)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
