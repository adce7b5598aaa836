// The "me" pages on the installed default set, after the program's own start-up (offscreen, no
// service), with a signed-in user's collections put into the user data:
//   - the "me" page opening on 200 saved builds, built, laid out and painted at 1280 × 800 (budget
//     100 ms): the page a sign-in ends on;
//   - one keystroke of the filter over 1,000 talismans, the list refreshed (budget 16 ms);
//   - the starred page opening on 500 stars over every kind of entry (budget 100 ms);
//   - one step of a drag: the pointer moves and the floating row and landing line are redrawn
//     (budget 16 ms).
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/sdk/formats/data_td_row.h"
#include "base/sdk/service/dizezo.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/sample_builds.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/user_data.h"
#include "domain/gamedata/weapon_type.h"
#include "features/pages/me/page_me_builds.h"
#include "features/pages/me/page_me_root.h"
#include "features/pages/me/page_me_talismans.h"
#include "features/pages/me/stars/page_sub_stars.h"
#include "features/pages/me/tab_me.h"
#include "offline_program.h"
#include "smoke_run.h"
#include "ui/kit/reorderable_list.h"
#include "ui/shell/app_shell.h"
#include "ui/shell/global_state.h"
#include "ui/shell/main_window.h"
#include "ui/shell/responsive_host.h"
#include "ui/stubs/register_stubs.h"
#include "view_bench_host.h"

namespace {

using view_bench::kWindow;

std::int64_t idOf(const DataTDRow& row) {
  return std::get<std::int64_t>(row.id());
}

// The program started once, offline, on the installed set; a user signed in with 200 builds,
// 1,000 talismans and 500 stars.
bool started() {
  static const bool ok = [] {
    static MainWindow* window = bench_program::startOffline(
        [] {
          registerStubViews();
          registerMeViews();
        },
        RunOptions{kWindow, false});
    (void)window;
    QElapsedTimer waited;
    waited.start();
    while (GlobalState::instance().loading.value && waited.elapsed() < 60000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::shared_ptr<UserData> data = UserData::current();
    if (GlobalState::instance().loading.value || !data) {
      std::fprintf(stderr, "start-up: loading %d, user data %d\n",
                   GlobalState::instance().loading.value ? 1 : 0, data ? 1 : 0);
      return false;
    }
    Dizezo::accessToken = "bench";

    const auto samples = SampleBuilds::all();
    for (int i = 0; i < 200; ++i) {
      auto build = samples[static_cast<std::size_t>(i) % samples.size()].second->copy();
      build->id = i + 1;
      build->sortID = 1000 * (i + 1);
      build->name = "Build " + std::to_string(i + 1);
      build->iconId = 1 + i % 84;
      data->builds.push_back(build);
    }
    const TableRows& skills = Cache::getTableRows("skillcommondata");
    for (int i = 0; i < 1000; ++i) {
      auto t = std::make_shared<UserTalisman>();
      t->id = i + 1;
      t->sortID = 1000 * (i + 1);
      t->rarity = 4 + i % 5;
      for (int k = 0; k < 1 + i % 3; ++k)
        t->skills[k] = {idOf(*skills[(i * 7 + k * 13) % skills.size()]), 1 + k};
      t->slots = {i % 9, i % 4, 0};
      data->talismans.push_back(t);
    }
    // 500 stars over skills, items, monsters, weapons of every type, armour and decorations.
    const std::vector<std::pair<std::string, std::string>> tables = {{"skillcommondata", "skillcommondata"},
                                                                     {"itemdata", "itemdata"},
                                                                     {"monsters", "monsters"},
                                                                     {"armordata", "armordata"},
                                                                     {"accessorydata", "accessorydata"}};
    for (std::size_t i = 0; data->starWikis.size() < 500; ++i) {
      for (const auto& [key, table] : tables) {
        const TableRows& rows = Cache::getTableRows(table);
        if (i < rows.size())
          data->starWikis.push_back("app://enddrawer/detail/" + key +
                                    "?id=" + std::to_string(idOf(*rows[i])));
      }
      for (int type = 0; type < kWeaponTypeCount; ++type) {
        const TableRows& rows = Cache::getTableRows(weaponTypeName(type));
        if (i < rows.size())
          data->starWikis.push_back("app://enddrawer/detail/weapons?id=" + std::to_string(idOf(*rows[i])));
      }
    }
    data->starWikis.resize(500);
    return true;
  }();
  return ok;
}

void settleCollections() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

// A page shown at the window's size and laid out, its visible rows built.
template <class View>
std::unique_ptr<QWidget> shown(View* view) {
  auto host = std::make_unique<ResponsiveHost>(view);
  host->resize(kWindow);
  host->show();
  return host;
}

void BM_MeTabOpensOn200Builds(benchmark::State& state) {
  if (!started()) return state.SkipWithError("no installed data set, or the start-up failed");
  std::size_t rows = 0;
  for (auto _ : state) {
    auto* root = new PageMeRoot();
    std::unique_ptr<QWidget> host = shown(root);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    root->page(0)->list()->buildVisibleRows();
    host->repaint();  // its first frame
    rows = static_cast<std::size_t>(root->page(0)->list()->builtRows());
    state.PauseTiming();
    host.reset();
    settleCollections();
    state.ResumeTiming();
  }
  state.counters["builds"] = 200;
  state.counters["rowWidgets"] = static_cast<double>(rows);
}
BENCHMARK(BM_MeTabOpensOn200Builds)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(5))
    ->ReportAggregatesOnly(true);

void BM_FilterKeystrokeOver1000Talismans(benchmark::State& state) {
  if (!started()) return state.SkipWithError("no installed data set, or the start-up failed");
  auto* page = new PageMeTalismans();
  std::unique_ptr<QWidget> host = shown(page);
  settleCollections();
  // Two texts one keystroke apart that both keep many talismans.
  const QString first =
      QString::fromStdString(Local::getSkillName(UserData::current()->talismans[0]->skills[0].skillId))
          .left(1);
  const QString texts[] = {first, first + "e"};
  int i = 0;
  std::size_t shownCount = 0;
  for (auto _ : state) {
    // The keystroke's handler, then the turn of the event loop that follows it: the layout, the
    // rows that came into view, the old rows deleted and the list painted.
    page->setSearchText(texts[i++ % 2]);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    shownCount = page->shownIds().size();
  }
  state.counters["talismans"] = 1000;
  state.counters["shown"] = static_cast<double>(shownCount);
}
BENCHMARK(BM_FilterKeystrokeOver1000Talismans)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(5))
    ->ReportAggregatesOnly(true);

void BM_StarredPageOpensOn500Stars(benchmark::State& state) {
  if (!started()) return state.SkipWithError("no installed data set, or the start-up failed");
  std::size_t groups = 0;
  for (auto _ : state) {
    auto* page = new PageSubStars();
    std::unique_ptr<QWidget> host = shown(page);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    groups = page->groups().size();
    state.PauseTiming();
    host.reset();
    settleCollections();
    state.ResumeTiming();
  }
  state.counters["stars"] = 500;
  state.counters["groups"] = static_cast<double>(groups);
}
BENCHMARK(BM_StarredPageOpensOn500Stars)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(5))
    ->ReportAggregatesOnly(true);

void BM_OneDragStep(benchmark::State& state) {
  if (!started()) return state.SkipWithError("no installed data set, or the start-up failed");
  auto* page = new PageMeBuilds();
  std::unique_ptr<QWidget> host = shown(page);
  settleCollections();
  ReorderableList* list = page->list();
  list->buildVisibleRows();
  list->beginDrag(3, QPoint(600, 160));
  int step = 0;
  for (auto _ : state) {
    // The pointer moves a few pixels, as between two mouse events of a drag.
    list->dragTo(QPoint(600, 160 + 4 * (step++ % 50)));
    list->ghost()->repaint();
  }
  list->cancelDrag();
}
BENCHMARK(BM_OneDragStep)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(5))
    ->ReportAggregatesOnly(true);

}  // namespace
