// The search pages on the installed default set, offscreen, on the interface thread:
// - the build tab's first visit: its stack and first page built, laid out and painted in a window
//   of 1280 × 800 (budget: under 100 ms);
// - the search page opened with every card open over the "medium" condition set, built, laid
//   out and painted in a window of 1280 × 800 (budget: under 100 ms);
// - one slider step of the empty-slots card: the preset saved and the card built again
//   (budget: under 16 ms, a frame);
// - the extra-skill page's entry list of 500 found codes with the hide rule (budget: under
//   16 ms).
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <memory>

#include "app/program/program_kit_seams.h"
#include "base/buildsim/records/extra_skill_code.h"
#include "base/buildsim/records/extra_skill_list.h"
#include "base/buildsim/records/search_presets.h"
#include "base/sdk/core/memory_preferences_store.h"
#include "base/sdk/formats/data_td_row.h"
#include "build_pages_bench.h"
#include "domain/buildsim/coordinator/build_branch_caches.h"
#include "domain/buildsim/coordinator/cache_simulator.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/persist.h"
#include "domain/gamedata/user_data.h"
#include "features/pages/build/extra_skill_widgets.h"
#include "features/pages/build/options/build_option.h"
#include "features/pages/build/options/build_option_empty_slots.h"
#include "features/pages/build/page_build_searcher.h"
#include "features/pages/build/search_control.h"
#include "features/pages/build/tab_build.h"
#include "installed_set.h"
#include "ui/flow/flow_widget.h"
#include "ui/kit/theme_colors.h"
#include "ui/shell/responsive_host.h"

namespace {

const char* const kExpandKeys[] = {"build_option_skills",           "build_option_weapons",
                                   "build_option_lock_gears",       "build_option_armors_exclude",
                                   "build_option_talisman_exclude", "build_option_weapon_exclude",
                                   "build_option_decor_limit",      "build_option_empty_slots",
                                   "build_option_hunter_rank",      "build_option_max_results"};

// A coordinator at rest: the page reads its state; no worker is started for the figures.
class RestingSearch : public SearchControl {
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

// The application, the default set, a user data object with the "medium" conditions and every
// card open; false without the installed set.
bool searchPagesPrepared() {
  static const bool ready = [] {
    if (!startBuildPagesBench("bench_search_pages", std::make_shared<RestingSearch>())) return false;
    for (const char* key : kExpandKeys) AppPersist::write(key, std::int64_t{1});
    return useSearchPreset("medium");
  }();
  return ready;
}

void layOut() {
  // Layouts apply in posted events, one level of the tree at a time.
  for (int i = 0; i < 6; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void BM_BuildsTabFirstVisit(benchmark::State& state) {
  if (!searchPagesPrepared()) return state.SkipWithError("no installed default set");
  QWidget window;
  window.resize(1280, 800);
  window.show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    auto* tab = new TabBuild(&window);
    tab->setGeometry(window.rect());
    tab->show();
    layOut();
    tab->repaint();
    state.PauseTiming();
    delete tab;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}

void BM_SearchPageOpens(benchmark::State& state) {
  if (!searchPagesPrepared()) return state.SkipWithError("no installed default set");
  QWidget window;
  window.resize(1280, 800);
  window.show();
  QCoreApplication::processEvents();
  int height = 0;
  for (auto _ : state) {
    auto* page = new PageBuildSearcher();
    auto* host = new ResponsiveHost(page, &window);
    host->setGeometry(window.rect());
    host->show();
    layOut();
    host->repaint();
    height = page->findChild<QWidget*>("searchCards")->height();
    state.PauseTiming();
    delete host;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  state.counters["cards_height"] = height;
}

void BM_EmptySlotSliderStep(benchmark::State& state) {
  if (!searchPagesPrepared()) return state.SkipWithError("no installed default set");
  QWidget window;
  window.resize(600, 800);
  window.show();
  BuildOptionEmptySlots slots;
  slots.init();
  auto* view = static_cast<FlowWidget*>(slots.buildWidget());
  view->setParent(&window);
  view->setGeometry(0, 0, 600, 400);
  view->show();
  layOut();
  int step = 0;
  for (auto _ : state) {
    slots.setCount(0, ++step % 10);  // saves the whole preset
    view->build();                   // the card alone, built again
    layOut();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

void BM_ExtraSkillList500(benchmark::State& state) {
  if (!searchPagesPrepared()) return state.SkipWithError("no installed default set");
  // What an extra-skill search finds, ascending: spare slots first, then skill levels.
  std::vector<std::int64_t> found;
  for (std::int64_t k = 7; k >= 1; --k) {
    if (k == 4) continue;
    for (std::int64_t count = 1; count <= (k >= 5 ? 3 : 7); ++count) found.push_back(-100 * k + count);
  }
  for (const DataTDRow* row : Cache::getTableRows("skillcommondata")) {
    const std::int64_t id = std::get<std::int64_t>(row->values[0]);
    for (std::int64_t level = 1; level <= 7 && found.size() < 500; ++level) found.push_back(id * 100 + level);
    if (found.size() >= 500) break;
  }
  std::sort(found.begin(), found.end());
  const extra_skill::SkillFacts facts = ExtraSkillWidgets::skillFacts();
  std::size_t shown = 0;
  for (auto _ : state) {
    const std::vector<std::int64_t> entries = extra_skill::entries({}, found, true, facts);
    shown = entries.size();
    benchmark::DoNotOptimize(entries.data());
  }
  state.counters["codes"] = static_cast<double>(found.size());
  state.counters["shown"] = static_cast<double>(shown);
}

}  // namespace

BENCHMARK(BM_BuildsTabFirstVisit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchPageOpens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptySlotSliderStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtraSkillList500)->Unit(benchmark::kMicrosecond);
