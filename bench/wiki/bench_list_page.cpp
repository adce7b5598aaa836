// The list page on the installed default data set, offscreen, 1280 × 800.
// Budgets: the item list opened as its route opens it (delegate prepared, page built and laid
// out with the cards on screen) median under 100 ms; one keystroke's re-filter (both passes),
// page rebuild and relayout median under 16 ms. Painting is left out of the measured part: the
// offscreen platform paints in software, which a display does not.
#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>

#include <memory>

#include "base/sdk/core/logger.h"
#include "domain/gamedata/cache.h"
#include "domain/wiki/lists/delegates/items_list_delegate.h"
#include "domain/wiki/lists/keyword_filter.h"
#include "features/wiki/lists/page/page_wiki_list.h"
#include "features/wiki/lists/page/wiki_list_route.h"
#include "list_page_bench.h"
#include "smoke_run.h"
#include "ui/flow/flow_widget.h"
#include "ui/kit/controls_search_bar.h"

namespace {

std::shared_ptr<ItemsListDelegate> itemList() {
  auto items = std::make_shared<ItemsListDelegate>();
  items->init();
  return items;
}

void BM_OpenItemList(benchmark::State& state) {
  if (!listPageBenchReady()) return state.SkipWithError("no installed data set");
  auto items = itemList();
  measureOpenListPage(state, items, "itemdata");
}
BENCHMARK(BM_OpenItemList)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(5))
    ->ReportAggregatesOnly(true);

void BM_KeystrokeOnItemList(benchmark::State& state) {
  if (!listPageBenchReady()) return state.SkipWithError("no installed data set");
  auto items = itemList();
  prepareListDelegate(*items, "itemdata", std::nullopt, {});
  auto page = std::make_unique<PageWikiList>(items, std::nullopt, false);
  page->resize(1280, 800);
  page->show();
  settle();
  // Warm texts, as after the first keystroke.
  page->keywordChanged(QStringLiteral("1"));
  settle();
  bool longer = false;
  for (auto _ : state) {
    // Typing a character and taking it back, in turn.
    page->keywordChanged(longer ? QStringLiteral("1") : QStringLiteral("12"));
    longer = !longer;
    relayout();
    benchmark::DoNotOptimize(page->content()->buildCount());
    state.PauseTiming();
    settle();
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(items->rows.size());
}
BENCHMARK(BM_KeystrokeOnItemList)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(5))
    ->ReportAggregatesOnly(true);

// The keystroke's parts: the page's header and grid built again with the cards on screen, and the
// two passes of the re-filter.
void BM_RebuildItemGrid(benchmark::State& state) {
  if (!listPageBenchReady()) return state.SkipWithError("no installed data set");
  auto items = itemList();
  prepareListDelegate(*items, "itemdata", std::nullopt, {});
  auto page = std::make_unique<PageWikiList>(items, std::nullopt, false);
  page->resize(1280, 800);
  page->show();
  settle();
  for (auto _ : state) {
    page->content()->build();
    relayout();
    state.PauseTiming();
    settle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RebuildItemGrid)->Unit(benchmark::kMillisecond);
void BM_RefilterItemListTwice(benchmark::State& state) {
  if (!listPageBenchReady()) return state.SkipWithError("no installed data set");
  auto items = itemList();
  prepareListDelegate(*items, "itemdata", std::nullopt, {});
  bool longer = false;
  for (auto _ : state) {
    items->applyKeywordFilter(longer ? "1" : "12");
    items->applyFilters();
    longer = !longer;
  }
}
BENCHMARK(BM_RefilterItemListTwice)->Unit(benchmark::kMillisecond);

}  // namespace
