// The home tab's build: the tab with twenty cached news items made and laid out in a window of
// 1280 × 800 (offscreen), before any picture has arrived. Budget: median under 100 ms.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <string>

#include "domain/pages/home/news_cache.h"
#include "entry_application.h"
#include "features/pages/home/news_grid.h"
#include "features/pages/home/page_home_root.h"
#include "features/pages/home/tab_home.h"
#include "smoke_run.h"
#include "ui/kit/theme_colors.h"

namespace {

// Twenty items as the service sends them, their pictures on a port where nothing answers.
void cacheTwentyNews() {
  NewsCache::clear();
  NewsCache::claimFetch();
  NewsCache::List items;
  for (int i = 1; i <= 20; ++i) {
    NewsDetail n;
    n.id = i;
    n.title = "Event quests of week " + std::to_string(i) + ": a storm over the ember dunes";
    n.category = i % 2 ? "Event" : "Notice";
    n.submitDate = 1767225600 + i * 86400;
    n.thumbImageUrl = "http://127.0.0.1:9/news/pictures/" + std::to_string(i) + ".png";
    n.content = "## Details\n\nThe body of item " + std::to_string(i) + ".";
    items.push_back(std::move(n));
  }
  NewsCache::applyReply(items);
}

// With `paint`, the first frame is drawn too (the texts fitted, the placeholders scaled).
void homeTab(benchmark::State& state, bool paint) {
  application();
  SharedColor::assignDefaults();
  cacheTwentyNews();
  QWidget window;
  window.resize(1280, 800);
  window.show();
  QCoreApplication::processEvents();
  std::size_t cards = 0;
  int height = 0;
  for (auto _ : state) {
    auto* tab = new TabHome(&window);
    tab->setGeometry(window.rect());
    tab->show();
    // Layouts apply in posted events, one level of the tree at a time.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    auto* page = tab->findChild<PageHomeRoot*>();
    cards = page ? page->grid()->cards().size() : 0;
    height = page ? page->grid()->contentHeight() : 0;
    if (paint) benchmark::DoNotOptimize(tab->grab());
    state.PauseTiming();
    delete tab;
    state.ResumeTiming();
  }
  // Twenty tiles laid out at 1280 (md): 3 big rows, 5 middle, 12 small in 2 columns.
  state.counters["cards"] = static_cast<double>(cards);
  state.counters["grid_height"] = height;
}

void BM_HomeTabTwentyNews(benchmark::State& state) {
  homeTab(state, false);
}
void BM_HomeTabTwentyNewsPainted(benchmark::State& state) {
  homeTab(state, true);
}
BENCHMARK(BM_HomeTabTwentyNews)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(5))
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_HomeTabTwentyNewsPainted)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(5))
    ->ReportAggregatesOnly(true);

}  // namespace
