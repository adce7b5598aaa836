// The filter dialog and the weapon filters on the installed default data set, one core.
// Budgets: opening a weapon list's filter dialog with every one of its editors built and laid out
// stays under 100 ms; one apply of a weapon-type filter over all weapons of its type under 1 ms.
#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "base/sdk/core/logger.h"
#include "domain/filters/weapon_filter_sets.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/weapon_type.h"
#include "smoke_run.h"
#include "ui/game/filters/dialog_filters.h"
#include "ui/game/filters/filter_editors.h"
#include "ui/game/wiki/wiki_samples.h"
#include "ui/kit/theme_colors.h"

namespace {

bool dataLoaded() {
  static const bool loaded = [] {
    Logger::setRootLevel(LogLevel::SEVERE);
    SharedColor::assignDefaults();
    if (!loadWikiSampleData()) return false;
    AppPersist::init();
    return true;
  }();
  return loaded;
}

ListRows weaponRows(int type) {
  ListRows rows;
  for (const DataTDRow* row : Cache::getTableRows(weaponTypeName(type))) rows.emplace_back(*row);
  return rows;
}

// The dialog over a page the size of the window, on the type's filters, with every filter's editor
// built into a box of the editor area's size, then laid out.
void BM_OpenWeaponFilterDialog(benchmark::State& state) {
  if (!dataLoaded()) return state.SkipWithError("no installed data set");
  const int type = static_cast<int>(state.range(0));
  const char* key = "weapon_dialog_filter_cur_index";
  for (auto _ : state) {
    WeaponFilterSets sets = buildWeaponFilterSets();
    const FilterList& list = sets[static_cast<std::size_t>(type)];
    auto page = std::make_unique<QWidget>();
    page->resize(1280, 800);
    DialogFilters* dialog = showDialogFilters(page.get(), key, list, [](const FilterList&) {});
    for (const auto& filter : list) {
      QWidget* editor = buildFilterEditor(*filter, dialog->flow());
      editor->setParent(dialog->panel());
      editor->setGeometry(135, 70, 170, 315);
    }
    page->show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    benchmark::DoNotOptimize(dialog->editor());
    state.PauseTiming();
    page.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  state.counters["filters"] =
      static_cast<double>(buildWeaponFilterSets()[static_cast<std::size_t>(type)].size());
}
BENCHMARK(BM_OpenWeaponFilterDialog)
    ->Arg(0)
    ->Arg(7)
    ->Arg(13)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(5))
    ->ReportAggregatesOnly(true);

// Every filter of the type's list, switched on at its reset values, applied once each over all
// weapons of the type; the counter gives the mean apply of the slowest filter.
void BM_ApplyWeaponTypeFilters(benchmark::State& state) {
  if (!dataLoaded()) return state.SkipWithError("no installed data set");
  const int type = static_cast<int>(state.range(0));
  const ListRows rows = weaponRows(type);
  WeaponFilterSets sets = buildWeaponFilterSets();
  const FilterList& list = sets[static_cast<std::size_t>(type)];
  // Keep every row where a kind allows it, so each apply walks and copies the whole list.
  for (const auto& filter : list) filter->checkFilter(true);
  std::vector<double> totalUs(list.size(), 0.0);
  for (auto _ : state) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      const auto start = std::chrono::steady_clock::now();
      ListRows kept = list[i]->apply(rows, nullptr);
      const auto end = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(kept.data());
      totalUs[i] += std::chrono::duration<double, std::micro>(end - start).count();
    }
  }
  const double slowestUs =
      *std::max_element(totalUs.begin(), totalUs.end()) / static_cast<double>(state.iterations());
  state.counters["rows"] = static_cast<double>(rows.size());
  state.counters["filters"] = static_cast<double>(list.size());
  state.counters["slowest_filter_us"] = slowestUs;
}
BENCHMARK(BM_ApplyWeaponTypeFilters)->DenseRange(0, 13)->Unit(benchmark::kMicrosecond);

}  // namespace
