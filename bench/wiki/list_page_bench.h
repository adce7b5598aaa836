// What the list page benchmarks share: the installed default data set with the data entries and
// list views ready, and the event-loop steps around a measured page build.
#pragma once

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <memory>
#include <string>

#include "base/sdk/core/logger.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/cache_startup.h"
#include "features/wiki/entries/data_entries.h"
#include "features/wiki/lists/page/page_wiki_list.h"
#include "features/wiki/lists/page/wiki_list_route.h"
#include "features/wiki/lists/views/list_views.h"
#include "ui/flow/qt_flow_dispatcher.h"
#include "ui/game/wiki/wiki_samples.h"
#include "ui/kit/theme_colors.h"

// Loads the installed set and registers what the list pages need, once; false without the set.
inline bool listPageBenchReady() {
  static const bool loaded = [] {
    Logger::setRootLevel(LogLevel::SEVERE);
    installQtFlowDispatcher();
    SharedColor::assignDefaults();
    CacheClassFactories classes;
    addDataEntries(classes);
    addWikiSamples(classes);
    if (!loadWikiSampleData()) return false;
    AppPersist::init();
    registerListViewFamilies();
    return true;
  }();
  return loaded;
}

// What the event loop does before the next frame is painted: queued rebuilds, layout, deletions.
inline void relayout() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}
// Everything else as well (painting), outside the measured part.
inline void settle() {
  relayout();
  QCoreApplication::processEvents();
  relayout();
}

// Times opening `list` over `table` as a 1280 × 800 page up to its first paint, page after page;
// the closing of each page is left out.
template <class Delegate>
void measureOpenListPage(benchmark::State& state, const std::shared_ptr<Delegate>& list,
                         const std::string& table) {
  for (auto _ : state) {
    prepareListDelegate(*list, table, std::nullopt, {});
    auto page = std::make_unique<PageWikiList>(list, std::nullopt, false);
    page->resize(1280, 800);
    page->show();
    relayout();
    page->repaint();  // its first frame
    benchmark::DoNotOptimize(page->content());
    state.PauseTiming();
    page.reset();
    settle();
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(list->rows.size());
}
