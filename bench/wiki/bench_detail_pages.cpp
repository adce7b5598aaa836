// The wiki's pages built and laid out offscreen on the installed default set: the wiki's first
// page at 1280 × 800, and the detail pages at the end drawer's size in a 1280 × 800 window
// (600 × 800). Each address is built 20 times; the figures are the median and the worst build
// and the page's widget count. Budget: each page under 100 ms.
//
// The detail pages' own delegates add their addresses to kDetailUrls as they come; until a table
// has its own, its page is the generic one.
#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/kit/theme_colors.h"
#include "app/kit/wiki/wiki_samples.h"
#include "app/program/program_kit_seams.h"
#include "gamedata/app_persist.h"
#include "gamedata/cache.h"
#include "gamedata/cache_startup.h"
#include "sdk/formats/data_td_row.h"
#include "wiki/entries/data_entries.h"
#include "wiki/pages/views/detail/generic_detail_delegate.h"
#include "wiki/pages/views/detail/sub_drawer.h"
#include "wiki/pages/views/root/tab_wiki.h"

namespace {

constexpr int kBuilds = 20;

// Detail addresses by table; the id is the table's first row ("weapons": the first long sword).
const char* const kDetailTables[] = {"monsters", "itemdata", "weapons", "skillcommondata", "quests"};

bool ready() {
  static const bool loaded = [] {
    CacheClassFactories classes;
    addDataEntries(classes);
    addWikiSamples(classes);
    if (!loadWikiSampleData()) return false;
    SharedColor::assignDefaults();
    installProgramKitSeams();
    AppPersist::init();
    CacheClassFactories details;
    addGenericDetailDelegates(details);
    for (const Cache::ClassRegistration& r : Cache::detailDelegateClasses()) {
      Cache::detailDelegates.insert_or_assign(std::string(r.key),
                                              details.detailDelegates.at(std::string(r.className))());
    }
    return true;
  }();
  return loaded;
}

std::string detailUrl(const std::string& table) {
  const TableRows& rows = Cache::getTableRows(table == "weapons" ? "longsword" : table);
  const std::int64_t id = rows.empty() ? 0 : std::get<std::int64_t>(rows.front()->id());
  return "app://enddrawer/detail/" + table + "?id=" + std::to_string(id);
}

// Builds the page `build` makes in a window of `size` 20 times (tearing down untimed) and reports
// the median and the worst build and the widget count.
void measure(benchmark::State& state, QSize size, const std::function<QWidget*(QWidget*)>& build) {
  if (!ready()) return state.SkipWithError("no installed data set: build the dataset_default target");
  std::vector<double> ms;
  int widgets = 0;
  for (auto _ : state) {
    ms.clear();
    for (int i = 0; i < kBuilds; ++i) {
      auto host = std::make_unique<QWidget>();
      host->resize(size);
      const auto start = std::chrono::steady_clock::now();
      QWidget* page = build(host.get());
      page->setGeometry(host->rect());
      // Shown (offscreen), so that every view below is resized and laid out, scroll contents too.
      host->show();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      ms.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      widgets = static_cast<int>(page->findChildren<QWidget*>().size());
      host.reset();
      QCoreApplication::sendPostedEvents();
    }
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["worst_ms"] = ms.back();
  state.counters["widgets"] = widgets;
}

void BM_WikiRootPage(benchmark::State& state) {
  measure(state, {1280, 800}, [](QWidget* host) { return TabWiki::route("/", host); });
  state.SetLabel("app://wiki/");
}
BENCHMARK(BM_WikiRootPage)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DetailPage(benchmark::State& state) {
  if (!ready()) return state.SkipWithError("no installed data set: build the dataset_default target");
  const std::string url = detailUrl(kDetailTables[state.range(0)]);
  measure(state, {600, 800}, [&url](QWidget* host) { return SubDrawer::route(url, host); });
  state.SetLabel(url);
}
BENCHMARK(BM_DetailPage)
    ->DenseRange(0, std::size(kDetailTables) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
