// Memory over a session of ordinary use: the real program (its own start-up, every view of its own,
// offscreen, no service) walks the same set of routes round after round, each route opened through
// its app:// address and closed through the back action, as Escape closes it:
//   - wiki lists (items, armour, monsters, a weapon type, skills), each scrolled through, and a
//     detail page of each in the end drawer, scrolled through, the drawer covering the list;
//   - the build editor on a full build, and its card dialog (build card and share) over it at
//     every picture width and both layouts;
//   - the main drawer on its settings page;
//   - the restart a language change ends with (a new view tree on the data set loaded anew).
// After each round the interface is let go idle (deferred deletes delivered) and the process's
// resident memory is read. Counters: rss_<n> (MB after round n), heap_<n> (MB the allocator hands
// out, mallinfo2 over every arena: what is live, whatever the allocator holds besides), widgets_<n>
// (live widgets), and rss_growth / heap_growth / widget_growth (the last round less round 2).
// Budget: rss_growth under 20 MB. OLLARO_ROUTE_ROUNDS=N walks N rounds instead of 10.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/views/register_views.h"
#include "base/sdk/formats/data_td_row.h"
#include "base/sdk/service/dizezo.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/sample_builds.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/weapon_type.h"
#include "features/pages/edit_build/page_sub_edit_build.h"
#include "offline_program.h"
#include "smoke_run.h"
#include "ui/dialogs/dialog_route.h"
#include "ui/dialogs/shared_dialog_confirmation.h"
#include "ui/game/widgets/dialog_share/dialog_share.h"
#include "ui/shell/app_op.h"
#include "ui/shell/app_root.h"
#include "ui/shell/app_shell.h"
#include "ui/shell/global_state.h"
#include "ui/shell/main_scaffold.h"
#include "ui/shell/main_window.h"
#include "ui/shell/nav.h"
#include "ui/shell/overlay_layer.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/page_navigator_controller.h"
#include "ui/shell/ui_idle.h"

// Named apart: bench_ui compiles its areas in unity batches, where other areas' helpers have
// the same plain names (started, idle).
namespace route_memory {

constexpr int kIdleMs = 60000;

MainWindow* programWindow = nullptr;

// The program started once, offline, on the installed set, with every view of its own.
bool started() {
  static const bool ok = [] {
    programWindow = bench_program::startOffline(registerProgramViews, RunOptions{{1280, 800}, true});
    // The offscreen screen is smaller than the window: the window keeps the benchmark's size.
    programWindow->resize(1280, 800);
    if (!UiIdle::waitUntilIdle(programWindow, kIdleMs) || GlobalState::instance().loading.value) {
      std::fprintf(stderr, "start-up did not settle\n");
      return false;
    }
    return true;
  }();
  return ok;
}

double residentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// What the allocator has handed out and not got back (every arena): live memory, without what it
// keeps free. Resident memory growing while this stays flat is memory held, not leaked.
double heapInUseMb() {
  const struct mallinfo2 info = mallinfo2();
  return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

bool idle() {
  return UiIdle::waitUntilIdle(programWindow, kIdleMs);
}

PageNavigator* stack(const char* name) {
  AppRoot* root = AppOp::context();
  return root ? root->registry()->getNavigator(name) : nullptr;
}

bool drawersClosed() {
  MainScaffold* scaffold = AppOp::drawerContext();
  return scaffold && !scaffold->isDrawerOpen() && !scaffold->isEndDrawerOpen();
}

// No dialog on the overlay layer (a toast may be).
bool noDialog() {
  AppRoot* root = AppOp::context();
  if (!root) return false;
  for (QWidget* entry : root->overlay()->entries()) {
    if (qobject_cast<DialogRoute*>(entry)) return false;
  }
  return true;
}

bool subLayerEmpty() {
  PageNavigator* sub = stack("sub");
  return !sub || !sub->currentPage();
}

bool wikiAtFront() {
  PageNavigator* wiki = stack("wiki");
  return wiki && wiki->index() == 0 && !wiki->animating();
}

// Opens `url` and waits until the named stack shows it, standing still.
bool open(const char* stackName, const std::string& url) {
  Nav::navigate(url);
  const std::string path = url.substr(url.find("//") + 2);
  const std::string page = path.substr(path.find('/'));
  for (int turn = 0; turn < 50; ++turn) {
    if (!idle()) return false;
    PageNavigator* s = stack(stackName);
    if (s && s->currentPage() && s->currentPage()->url.find(page) != std::string::npos && !s->animating())
      return true;
  }
  return false;
}

// The back action, as Escape runs it, until `done` holds (a few steps at most).
template <class Done>
bool backUntil(Done done) {
  for (int step = 0; step < 6 && !done(); ++step) {
    AppOp::fireBackButton(programWindow);
    if (!idle()) return false;
  }
  return done();
}

// Scrolls every shown scroll area of the window a page at a time to its end (40 pages at most)
// and back to its top, letting the interface go idle at each step: the rows that come into view
// are built and painted.
bool scrollThrough() {
  for (QAbstractScrollArea* area : programWindow->findChildren<QAbstractScrollArea*>()) {
    if (!area->isVisible()) continue;
    QScrollBar* bar = area->verticalScrollBar();
    if (bar->maximum() <= 0) continue;
    for (int step = 0; step < 40 && bar->value() < bar->maximum(); ++step) {
      bar->setValue(bar->value() + std::max(1, bar->pageStep()));
      if (!idle()) return false;
    }
    bar->setValue(0);
    if (!idle()) return false;
  }
  return true;
}

std::string rowId(std::string_view table, std::size_t nth) {
  const TableRows& rows = Cache::getTableRows(std::string(table));
  if (rows.empty()) return "0";
  return tdValueToString(rows[nth % rows.size()]->id());
}

// One round of the routes; false when a route did not open or close.
bool walkRound() {
  // Wiki lists, each with a detail page in the end drawer.
  const std::string weapons(weaponTypeName(0));
  const std::pair<std::string, std::string> wiki[] = {
      {"itemdata", "itemdata?id=" + rowId("itemdata", 3)},
      {"armordata", "armordata?id=" + rowId("armordata", 5)},
      {"monsters", "monsters?id=" + rowId("monsters", 1)},
      {"weapons/" + weapons, "weapons?id=" + rowId(weapons, 2)},
      {"skillcommondata", "skillcommondata?id=" + rowId("skillcommondata", 4)},
  };
  for (const auto& [list, detail] : wiki) {
    if (!open("wiki", "app://wiki/list/" + list) || !scrollThrough()) return false;
    if (!open("enddrawer", "app://enddrawer/detail/" + detail) || !scrollThrough()) return false;
    if (!backUntil(drawersClosed) || !backUntil(wikiAtFront)) return false;
  }

  // The build editor on a full build, and its card dialog at every picture width and layout.
  const std::shared_ptr<UserBuild> build = SampleBuilds::all()[1].second;
  if (!open("sub", "app://sub/edit/build?id=0&code=" + build->encode(0))) return false;
  PageNavigator* sub = stack("sub");
  QWidget* view = sub && sub->currentPage() ? sub->viewOf(*sub->currentPage()) : nullptr;
  auto* editor = view ? view->findChild<PageSubEditBuild*>() : nullptr;
  if (!editor || !scrollThrough()) return false;
  editor->share();
  if (!idle()) return false;
  auto* dialog = AppOp::context()->overlay()->findChild<DialogShare*>();
  if (!dialog) return false;
  for (int width = 0; width < static_cast<int>(DialogShare::kWidths.size()); ++width) {
    dialog->choose(DialogShare::Group::resolution, width);
    if (!idle()) return false;
  }
  for (const int layout : {1, 0}) {
    dialog->choose(DialogShare::Group::layout, layout);
    if (!idle()) return false;
  }
  if (!scrollThrough() || !backUntil(noDialog)) return false;
  // A build opened from a code may count as changed: the back action then asks whether to
  // discard it, and the question's OK leaves the editor.
  if (!backUntil([] { return subLayerEmpty() || !noDialog(); })) return false;
  if (!noDialog()) {
    auto* route = qobject_cast<DialogRoute*>(AppOp::context()->overlay()->entries().back());
    auto* question = route ? qobject_cast<SharedDialogConfirmation*>(route->view()) : nullptr;
    if (!question) return false;
    question->okButton()->click();
    if (!idle() || !subLayerEmpty() || !noDialog()) return false;
  }

  // The main drawer on its settings page.
  if (!open("drawer", "app://drawer/settings") || !backUntil(drawersClosed)) return false;

  // The restart a language change ends with: a new view tree on the data set loaded anew.
  AppOp::reset();
  return idle() && !GlobalState::instance().loading.value;
}

int roundsWanted() {
  if (const char* text = std::getenv("OLLARO_ROUTE_ROUNDS")) {
    const int n = std::atoi(text);
    if (n >= 2) return n;
  }
  return smokeRun() ? 2 : 10;
}

void BM_RouteRoundsMemory(benchmark::State& state) {
  if (!started()) return state.SkipWithError("no installed data set, or the start-up failed");
  const int rounds = roundsWanted();
  std::vector<double> rss, heap, widgets;
  for (auto _ : state) {
    for (int round = 1; round <= rounds; ++round) {
      if (!walkRound()) return state.SkipWithError("a route did not open or close");
      rss.push_back(residentMb());
      heap.push_back(heapInUseMb());
      widgets.push_back(double(QApplication::allWidgets().size()));
    }
  }
  for (std::size_t i = 0; i < rss.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    state.counters["rss_" + n] = rss[i];
    state.counters["heap_" + n] = heap[i];
    state.counters["widgets_" + n] = widgets[i];
  }
  const std::size_t last = rss.size() - 1;
  state.counters["rss_growth"] = rss[last] - rss[1];
  state.counters["heap_growth"] = heap[last] - heap[1];
  state.counters["widget_growth"] = widgets[last] - widgets[1];
}
BENCHMARK(BM_RouteRoundsMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace route_memory
