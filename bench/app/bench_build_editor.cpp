// The build editor on the installed default set, at 1280 × 800: the page opened on the full
// sample build (every kind of slot), laid out and painted once, one edit's refresh of the whole page with its
// card preview, and the weapon-tree dialog opened on the long sword tree and painted once.
// Budgets: open under 100 ms, an edit's refresh under 50 ms, the tree under 100 ms.
#include <benchmark/benchmark.h>

#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <memory>

#include "view_bench_host.h"

#include "app/program/program_kit_seams.h"
#include "domain/gamedata/cache_startup.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/weapon_tree_cache.h"
#include "features/pages/edit_build/edit_build_samples.h"
#include "features/pages/edit_build/page_sub_edit_build.h"
#include "features/wiki/entries/data_entries.h"
#include "smoke_run.h"
#include "ui/game/widgets/gear/shared_dialog_weapon_tree.h"
#include "ui/game/wiki/wiki_samples.h"
#include "ui/shell/ui_samples.h"

namespace {

using view_bench::dispose;
using view_bench::kWindow;
using view_bench::layOut;

bool buildEditorPrepared() {
  static const bool ok = [] {
    CacheClassFactories classes;
    addDataEntries(classes);
    addWikiSamples(classes);
    addEditBuildSamples();
    installProgramKitSeams();
    // The sample loads the data set and the caches around it on its first build.
    QWidget* first = UiSamples::build("build_editor.full");
    const bool editor = qobject_cast<PageSubEditBuild*>(first) != nullptr;
    delete first;
    return editor && !WeaponTreeCache::weaponTreeGrids.empty();
  }();
  return ok;
}

void BM_OpenEditorOnTheFullBuild(benchmark::State& state) {
  if (!buildEditorPrepared()) {
    state.SkipWithError("no installed data set");
    return;
  }
  for (auto _ : state) {
    QWidget* page = UiSamples::build("build_editor.full");
    layOut(page);
    view_bench::paint(page);
    benchmark::DoNotOptimize(page);
    state.PauseTiming();
    dispose(page);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenEditorOnTheFullBuild)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(5))
    ->ReportAggregatesOnly(true);

void BM_RefreshAfterOneEdit(benchmark::State& state) {
  if (!buildEditorPrepared()) {
    state.SkipWithError("no installed data set");
    return;
  }
  auto* page = qobject_cast<PageSubEditBuild*>(UiSamples::build("build_editor.full"));
  layOut(page);
  std::int64_t gem = page->curBuild()->gears[0]->gems[0];
  for (auto _ : state) {
    // One decoration taken out and put back in turn: the build changes every time.
    std::swap(page->curBuild()->gears[0]->gems[0], gem);
    page->curBuild()->modified = true;
    page->rebuild();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents();
    state.PauseTiming();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  dispose(page);
}
BENCHMARK(BM_RefreshAfterOneEdit)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(5))
    ->ReportAggregatesOnly(true);

void BM_OpenWeaponTree(benchmark::State& state) {
  if (!buildEditorPrepared()) {
    state.SkipWithError("no installed data set");
    return;
  }
  const auto& rows = WeaponTreeCache::weaponTreeGrids[0];
  const std::int64_t current = rows.empty() ? 0 : rows[rows.size() / 2][0].weaponId;
  QImage frame(kWindow, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    auto* dialog = new SharedDialogWeaponTree(0, current);
    layOut(dialog);
    // Its first frame.
    dialog->render(&frame);
    benchmark::DoNotOptimize(frame.bits());
    state.PauseTiming();
    dispose(dialog);
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_OpenWeaponTree)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(5))
    ->ReportAggregatesOnly(true);

}  // namespace
