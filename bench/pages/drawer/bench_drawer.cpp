// Opening the drawer on its settings page: the drawer (with its menu) made, the settings page
// pushed onto its stack, and both laid out in a window of 1280 × 800 (offscreen). Budget: median
// under 100 ms.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <memory>

#include "base/sdk/core/memory_preferences_store.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/persist.h"
#include "entry_application.h"
#include "features/pages/drawer/drawer_list.h"
#include "features/pages/drawer/main_drawer.h"
#include "features/pages/drawer/page_drawer_setting.h"
#include "smoke_run.h"
#include "ui/kit/theme_colors.h"
#include "ui/shell/page_navigator.h"

namespace {

void BM_OpenDrawerSettings(benchmark::State& state) {
  application();
  SharedColor::assignDefaults();
  persist::sp = std::make_shared<MemoryPreferencesStore>();
  AppPersist::clearRegistry();
  AppPersist::init();
  QWidget window;
  window.resize(1280, 800);
  window.show();
  QCoreApplication::processEvents();
  std::size_t rows = 0;
  for (auto _ : state) {
    auto* drawer = new MainDrawer(&window);
    drawer->setGeometry(0, 0, MainDrawer::widthFor(window.width()), window.height());
    drawer->show();
    drawer->stack()->push("/settings");
    // Layouts apply in posted events, one level of the tree at a time.
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    auto* page = drawer->findChild<PageDrawerSetting*>();
    rows = page ? page->list()->rows().size() : 0;
    state.PauseTiming();
    delete drawer;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  // The settings list: two separators and five rows.
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_OpenDrawerSettings)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(5))
    ->ReportAggregatesOnly(true);

}  // namespace
