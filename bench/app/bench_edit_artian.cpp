// The artian weapon editor on the installed default set, at 1280 × 800: the page opened on the
// default weapon and laid out, and one roll or part-element change redrawn (the combined row
// computed again, card and sections rebuilt and laid out).
// Budgets: open under 100 ms, a change under 16 ms.
#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include "view_bench_host.h"

#include "app/program/program_kit_seams.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/cache_startup.h"
#include "domain/pages/artian/artian_weapon_state.h"
#include "features/pages/artian/page_edit_artian_weapon.h"
#include "features/wiki/entries/data_entries.h"
#include "smoke_run.h"
#include "ui/game/widgets/artian/artian_bar.h"
#include "ui/game/wiki/wiki_samples.h"
#include "ui/kit/theme_colors.h"

namespace {

bool artianEditorPrepared() {
  static const bool ok = [] {
    CacheClassFactories classes;
    addDataEntries(classes);
    addWikiSamples(classes);
    installProgramKitSeams();
    if (!SharedColor::assigned()) SharedColor::assignDefaults();
    if (!loadWikiSampleData()) return false;
    if (!AppPersist::define("artian_saves")) AppPersist::init();
    registerArtianBar();
    return true;
  }();
  return ok;
}

// Lets the editor's queued refresh, its layouts and its deferred deletes run.
void artianEditorSettle() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QCoreApplication::sendPostedEvents();
}

void BM_OpenArtianEditor(benchmark::State& state) {
  if (!artianEditorPrepared()) {
    state.SkipWithError("no installed data set");
    return;
  }
  for (auto _ : state) {
    auto* page = new PageEditArtianWeapon(PageEditArtianWeaponArgs{});
    view_bench::layOut(page);
    benchmark::DoNotOptimize(page);
    state.PauseTiming();
    view_bench::dispose(page);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenArtianEditor)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(5))
    ->ReportAggregatesOnly(true);

// range(0): 0 a reinforcement roll, 1 a part's element.
void BM_ArtianEditorChange(benchmark::State& state) {
  if (!artianEditorPrepared()) {
    state.SkipWithError("no installed data set");
    return;
  }
  auto* page = new PageEditArtianWeapon(PageEditArtianWeaponArgs{});
  view_bench::layOut(page);
  const bool roll = state.range(0) == 0;
  std::int64_t next = 1;
  for (auto _ : state) {
    // Two values in turn: the digits change every time.
    next = next == 1 ? 2 : 1;
    const int before = page->rebuilds();
    if (roll) {
      page->chooseRoll(next);
    } else {
      page->chooseElement(next);
    }
    artianEditorSettle();
    if (page->rebuilds() == before) page->rebuild();  // no queued notices: redraw as the notice would
    artianEditorSettle();
    state.PauseTiming();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  view_bench::dispose(page);
}
BENCHMARK(BM_ArtianEditorChange)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(5))
    ->ReportAggregatesOnly(true);

}  // namespace
