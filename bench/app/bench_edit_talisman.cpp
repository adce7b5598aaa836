// The talisman editor on the installed default set, at 1280 × 800: the page opened on a new
// talisman and on a talisman with two skills (every preview row filled) and laid out, and one
// edit's refresh (a skill pick: preview, options and buttons rebuilt). Budget: open under 100 ms.
#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <memory>

#include "view_bench_host.h"

#include "app/program/program_kit_seams.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/user_talisman.h"
#include "domain/pages/edit_talisman/talisman_edit_state.h"
#include "features/pages/edit_talisman/page_sub_edit_talisman.h"
#include "smoke_run.h"
#include "ui/game/wiki/wiki_samples.h"
#include "ui/kit/theme_colors.h"

namespace {

using view_bench::dispose;
using view_bench::layOut;

// Runs once per process through the static initialiser; it reports success only when the sample
// data loads and the editor state offers at least one skill entry, and AppPersist::init runs only
// when define returns false.
bool talismanEditorPrepared() {
  static const bool ok = [] {
    if (!SharedColor::assigned()) SharedColor::assignDefaults();
    installProgramKitSeams();
    if (!loadWikiSampleData()) return false;
    if (!AppPersist::define("edit_talisman_rarity")) AppPersist::init();
    return !PageSubEditTalismanState::skillEntries().empty();
  }();
  return ok;
}

// The first two entries with a nonzero skill id are written into the imported text, so the opened
// talisman carries two distinct skills from the installed set.
PageSubEditTalismanArgs twoSkills() {
  std::vector<std::int64_t> ids;
  for (const auto& e : PageSubEditTalismanState::skillEntries()) {
    if (e.skillId != 0 && ids.size() < 2) ids.push_back(e.skillId);
  }
  PageSubEditTalismanArgs args;
  args.talisman = std::make_shared<UserTalisman>();
  args.talisman->importData(std::to_string(ids[0]) + ",2," + std::to_string(ids[1]) + ",1,0,0,7,2,1,7");
  return args;
}

// Only construction and layout are timed; disposal runs with the timer paused, so tearing down
// each page stays out of the figure.
void openEditor(benchmark::State& state, const PageSubEditTalismanArgs& args) {
  if (!talismanEditorPrepared()) {
    state.SkipWithError("no installed data set");
    return;
  }
  for (auto _ : state) {
    auto* page = new PageSubEditTalisman(args);
    layOut(page);
    benchmark::DoNotOptimize(page);
    state.PauseTiming();
    dispose(page);
    state.ResumeTiming();
  }
}

void BM_OpenTalismanEditorNew(benchmark::State& state) {
  openEditor(state, PageSubEditTalismanArgs{});
}
BENCHMARK(BM_OpenTalismanEditorNew)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(5))
    ->ReportAggregatesOnly(true);

// Checked here before twoSkills is called, because twoSkills reads the skill entries and indexes
// two of them, which needs the data set loaded.
void BM_OpenTalismanEditorTwoSkills(benchmark::State& state) {
  if (!talismanEditorPrepared()) {
    state.SkipWithError("no installed data set");
    return;
  }
  openEditor(state, twoSkills());
}
BENCHMARK(BM_OpenTalismanEditorTwoSkills)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(5))
    ->ReportAggregatesOnly(true);

void BM_TalismanEditorRefreshAfterAPick(benchmark::State& state) {
  if (!talismanEditorPrepared()) {
    state.SkipWithError("no installed data set");
    return;
  }
  auto* page = new PageSubEditTalisman(twoSkills());
  layOut(page);
  const auto entries = PageSubEditTalismanState::skillEntries();
  std::size_t next = 0;
  // Each pass moves past entries whose id is zero, and next wraps with the modulo, so consecutive
  // picks differ and each rebuild shows a changed talisman.
  for (auto _ : state) {
    while (entries[next % entries.size()].skillId == 0) ++next;
    page->state()->selectSkill(2);
    page->state()->pickSkill(entries[next++ % entries.size()].skillId);
    page->rebuild();
    // Layout requests go first, then every other posted event; the deferred deletes of the
    // replaced widgets are sent while paused, so freeing them is not timed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents();
    state.PauseTiming();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  dispose(page);
}
BENCHMARK(BM_TalismanEditorRefreshAfterAPick)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(5))
    ->ReportAggregatesOnly(true);

}  // namespace
