#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <map>
#include <memory>
#include <set>

#include "ui/flow/qt_flow_dispatcher.h"
#include "ui/kit/dynamic_grid.h"

namespace {

// Builds numbered labels and keeps track of every cell it built.
struct CellFactory {
  std::map<int, QPointer<QWidget>> built;  // last view built per code
  std::vector<int> calls;
  int alive = 0;

  DynamicGrid::CellBuilder builder() {
    return [this](int code) -> QWidget* {
      auto* label = new QLabel(QString::number(code));
      if (GridCells::isHeader(code)) label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
      label->setFixedHeight(GridCells::isHeader(code) ? 24 : 30);
      calls.push_back(code);
      built[code] = label;
      ++alive;
      QObject::connect(label, &QObject::destroyed, [this] { --alive; });
      return label;
    };
  }
};

void settleGrid() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The live cell views of the grid, by code.
std::map<int, QWidget*> liveCells(DynamicGrid& grid, const CellFactory& f) {
  std::map<int, QWidget*> out;
  for (const auto& [code, w] : f.built) {
    if (w && w->parentWidget() == grid.viewport() && w->isVisible()) out[code] = w;
  }
  return out;
}

TEST(DynamicGrid, ScrollingBuildsOnlyTheLinesNearTheViewport) {
  CellFactory f;
  DynamicGrid grid(10000, f.builder(), {.width = 300});
  grid.resize(900, 600);
  grid.show();
  settleGrid();
  ASSERT_EQ(grid.columns(), 3);
  QScrollBar* bar = grid.verticalScrollBar();
  const QRect view = grid.viewport()->rect();
  int steps = 0;
  bool atEnd = false;
  while (!atEnd && steps < 1000) {
    const size_t firstCall = f.calls.size();
    atEnd = bar->value() >= bar->maximum();
    if (steps > 0) bar->setValue(bar->value() + bar->pageStep());
    settleGrid();
    ++steps;

    // Lines in view, from the live cells that intersect the viewport.
    std::set<int> inView;
    const auto live = liveCells(grid, f);
    for (const auto& [code, w] : live) {
      if (w->geometry().intersects(view)) inView.insert(code / 3);
    }
    ASSERT_FALSE(inView.empty());
    const int first = *inView.begin();
    const int last = *inView.rbegin();
    EXPECT_EQ(last - first + 1, static_cast<int>(inView.size())) << "no gaps in the view";
    EXPECT_LE(f.alive, (static_cast<int>(inView.size()) + 2) * 3) << "step " << steps;
    for (size_t i = firstCall; i < f.calls.size(); ++i) {
      const int line = f.calls[i] / 3;
      EXPECT_GE(line, first - 1) << "built above the viewport at step " << steps;
      EXPECT_LE(line, last + 1) << "built below the viewport at step " << steps;
    }
  }
  EXPECT_TRUE(atEnd);
  EXPECT_GT(steps, 10);
  // The last item ends at the bottom edge of the viewport.
  const auto live = liveCells(grid, f);
  ASSERT_TRUE(live.count(9999));
  EXPECT_EQ(live.at(9999)->geometry().bottom(), view.bottom());
  EXPECT_EQ(live.at(9999)->geometry().width(), live.at(9998)->geometry().width()) << "fillers keep shares";
}

TEST(DynamicGrid, OpensAtTheControllersLine) {
  struct Case {
    const char* name;
    int index;
    int topCode;  // first code of the line at the top
  } cases[] = {{"an item", 5000, 4998}, {"a code not in the grid", 20000, 0}};
  for (const Case& c : cases) {
    DynamicGridController controller;
    controller.index = c.index;
    CellFactory f;
    DynamicGrid grid(10000, f.builder(), {.width = 300, .controller = &controller});
    controller.index = 7;  // read once, at creation
    grid.resize(900, 600);
    grid.show();
    settleGrid();
    const auto live = liveCells(grid, f);
    ASSERT_TRUE(live.count(c.topCode)) << c.name;
    EXPECT_EQ(live.at(c.topCode)->geometry().top(), 0) << c.name;
    EXPECT_EQ(live.at(c.topCode)->geometry().left(), 0) << c.name;
  }
}

// A jump on the controller of a grid that is showing brings the target's line to the top: a group
// header comes first, and a later jump to an item moves again.
TEST(DynamicGrid, ControllerJumpScrollsTheLiveGrid) {
  installQtFlowDispatcher();
  DynamicGridController controller;
  CellFactory f;
  std::vector<GridCells::Group> groups;
  for (int g = 0; g < 40; ++g) groups.push_back({g, 25});
  DynamicGrid grid(groups, f.builder(), {.width = 300, .controller = &controller});
  grid.resize(900, 600);
  grid.show();
  settleGrid();
  controller.jumpTo(GridCells::headerCode(30));
  settleGrid();
  auto live = liveCells(grid, f);
  ASSERT_TRUE(live.count(GridCells::headerCode(30)));
  EXPECT_EQ(live.at(GridCells::headerCode(30))->geometry().top(), 0);
  controller.jumpTo(100);
  settleGrid();
  live = liveCells(grid, f);
  ASSERT_TRUE(live.count(100));
  EXPECT_EQ(live.at(100)->geometry().top(), 0);
  // A code the grid does not hold changes nothing.
  controller.jumpTo(GridCells::headerCode(99));
  settleGrid();
  EXPECT_EQ(liveCells(grid, f).at(100)->geometry().top(), 0);
}

TEST(DynamicGrid, WidthChangeTakesTheNewColumnsAtOnce) {
  CellFactory f;
  DynamicGrid grid(10000, f.builder(), {.width = 300});
  grid.resize(600, 600);
  grid.show();
  settleGrid();
  EXPECT_EQ(grid.columns(), 2);
  grid.verticalScrollBar()->setValue(3000);
  settleGrid();
  const auto before = liveCells(grid, f);
  int leading = -1;  // the item at the top-left
  for (const auto& [code, w] : before) {
    if (w->geometry().left() == 0 && w->geometry().top() <= 0 && w->geometry().bottom() >= 0) leading = code;
  }
  ASSERT_GE(leading, 0);

  grid.resize(900, 600);  // no event processing: the layout follows the resize itself
  EXPECT_EQ(grid.columns(), 3);
  const auto after = liveCells(grid, f);
  std::set<int> widths;
  for (const auto& [code, w] : after) widths.insert(w->width());
  EXPECT_LE(*widths.rbegin(), grid.viewport()->width() / 3 + 1);
  EXPECT_GE(*widths.begin(), grid.viewport()->width() / 3 - 1);
  // The reading position stays: the line holding the old leading item is at the top.
  ASSERT_TRUE(after.count(leading / 3 * 3));
  EXPECT_EQ(after.at(leading / 3 * 3)->geometry().top(), 0);
}

TEST(DynamicGrid, GroupHeadersStandAloneAndLinesArePadded) {
  CellFactory f;
  DynamicGrid grid(std::vector<GridCells::Group>{{5, 2}, {9, 4}}, f.builder(), {.width = 300});
  grid.resize(900, 600);
  grid.show();
  settleGrid();
  const auto live = liveCells(grid, f);
  // Headers of groups 5 and 9, then items 0..5.
  ASSERT_EQ(live.size(), 8u);
  const int share = grid.viewport()->width() / 3;
  const int full = grid.viewport()->width();
  struct Case {
    int code;
    int left;
    int width;
  } cases[] = {{-8, 0, full},  {0, 0, share}, {1, share, share},
               {-12, 0, full}, {2, 0, share}, {4, 2 * share, full - 2 * share},
               {5, 0, share}};
  for (const Case& c : cases) {
    const QRect g = live.at(c.code)->geometry();
    EXPECT_NEAR(g.left(), c.left, 1) << "code " << c.code;
    EXPECT_NEAR(g.width(), c.width, 1) << "code " << c.code;
  }
  // Lines stack in order: header 24 high, item lines 30.
  EXPECT_EQ(live.at(-8)->geometry().top(), 0);
  EXPECT_EQ(live.at(0)->geometry().top(), 24);
  EXPECT_EQ(live.at(-12)->geometry().top(), 54);
  EXPECT_EQ(live.at(2)->geometry().top(), 78);
  EXPECT_EQ(live.at(5)->geometry().top(), 108);
}

TEST(DynamicGrid, RefreshRebuildsCellsAndKeepsTheScrollPosition) {
  CellFactory f;
  DynamicGrid grid(10000, f.builder(), {.width = 300});
  grid.resize(900, 600);
  grid.show();
  settleGrid();
  grid.verticalScrollBar()->setValue(4500);
  settleGrid();
  const int value = grid.verticalScrollBar()->value();
  const auto before = liveCells(grid, f);
  f.calls.clear();
  grid.refresh();
  settleGrid();
  EXPECT_EQ(grid.verticalScrollBar()->value(), value);
  const auto after = liveCells(grid, f);
  EXPECT_EQ(after.size(), before.size());
  EXPECT_EQ(f.calls.size(), after.size()) << "every live cell was built anew";
  EXPECT_EQ(after.begin()->first, before.begin()->first);
}

// A keyed grid refreshed from a fresh one keeps the very views of the keys it still shows (placed
// where the new list has them), builds only the others, drops the rest, and opens where the fresh
// grid would: at its controller's line, else at the top.
TEST(DynamicGrid, RefreshFromKeepsTheCellsOfKeysStillShown) {
  installQtFlowDispatcher();
  // The list shows ids; a cell's key is the id it shows.
  auto ids = std::make_shared<std::vector<int>>();
  for (int id = 0; id < 1000; ++id) ids->push_back(id);
  CellFactory f;
  const auto options = [ids](DynamicGridController* controller) {
    DynamicGrid::Options o;
    o.width = 300;
    o.controller = controller;
    o.cellKey = [ids](int code) -> std::optional<std::int64_t> { return (*ids)[code]; };
    return o;
  };
  const auto builder = [&f, ids](int code) { return f.builder()((*ids)[code]); };
  DynamicGrid grid(static_cast<int>(ids->size()), builder, options(nullptr));
  grid.resize(900, 600);
  grid.show();
  settleGrid();
  const auto before = liveCells(grid, f);  // by id: codes and ids are equal so far
  ASSERT_TRUE(before.count(10));
  const QPoint placeOfCode7 = before.at(7)->geometry().topLeft();

  // The first three ids go: every id moves back by one cell.
  ids->erase(ids->begin(), ids->begin() + 3);
  f.calls.clear();
  DynamicGrid fresh(static_cast<int>(ids->size()), builder, options(nullptr));
  grid.refreshFrom(fresh);
  settleGrid();
  const auto after = liveCells(grid, f);
  EXPECT_EQ(after.size(), before.size());
  for (const auto& [id, view] : after) {
    if (before.count(id)) {
      EXPECT_EQ(view, before.at(id)) << "id " << id << " was built anew";
    }
  }
  for (int id : f.calls) EXPECT_FALSE(before.count(id)) << "id " << id << " was built again";
  EXPECT_FALSE(f.calls.empty());
  EXPECT_EQ(after.at(3)->geometry().topLeft(), QPoint(0, 0));
  EXPECT_EQ(after.at(10)->geometry().topLeft(), placeOfCode7);
  EXPECT_FALSE(f.built[0]) << "a key no longer shown is deleted";
  EXPECT_EQ(f.alive, static_cast<int>(after.size()));

  // Scrolled away, a refresh opens at the top; with a controller target, at its line.
  grid.verticalScrollBar()->setValue(4500);
  settleGrid();
  DynamicGrid top(static_cast<int>(ids->size()), builder, options(nullptr));
  grid.refreshFrom(top);
  settleGrid();
  EXPECT_EQ(grid.verticalScrollBar()->value(), 0);
  ASSERT_TRUE(liveCells(grid, f).count(3));
  DynamicGridController controller;
  controller.index = 300;  // the line of codes 300-302, ids 303-305
  DynamicGrid target(static_cast<int>(ids->size()), builder, options(&controller));
  grid.refreshFrom(target);
  settleGrid();
  const auto live = liveCells(grid, f);
  ASSERT_TRUE(live.count(303));
  EXPECT_EQ(live.at(303)->geometry().top(), 0);
}

TEST(DynamicGrid, CellThatGrowsPushesTheFollowingLines) {
  CellFactory f;
  DynamicGrid grid(30, f.builder(), {.width = 300});
  grid.resize(900, 600);
  grid.show();
  settleGrid();
  const size_t built = f.calls.size();
  f.built.at(1)->setFixedHeight(50);
  settleGrid();
  EXPECT_EQ(f.calls.size(), built) << "measured again, not rebuilt";
  EXPECT_EQ(f.built.at(1)->height(), 50);
  EXPECT_EQ(f.built.at(0)->height(), 30) << "the others keep their own height";
  EXPECT_EQ(f.built.at(3)->geometry().top(), 50);
}

TEST(DynamicGrid, HorizontalGridLinesAreColumns) {
  CellFactory f;
  DynamicGrid grid(7, f.builder(), {.width = 100, .axis = Qt::Horizontal});
  grid.resize(500, 300);
  grid.show();
  settleGrid();
  EXPECT_EQ(grid.columns(), 3);
  const auto live = liveCells(grid, f);
  ASSERT_EQ(live.size(), 7u);
  // Items 0..2 stack down the first column, 3..5 the second; 6 starts the third.
  const int share = grid.viewport()->height() / 3;
  EXPECT_EQ(live.at(0)->geometry().topLeft(), QPoint(0, 0));
  EXPECT_NEAR(live.at(1)->geometry().top(), share, 1);
  EXPECT_NEAR(live.at(2)->geometry().top(), 2 * share, 1);
  const int firstColumnWidth = std::max({live.at(0)->width(), live.at(1)->width(), live.at(2)->width()});
  EXPECT_EQ(live.at(3)->geometry().topLeft(), QPoint(firstColumnWidth, 0));
  EXPECT_EQ(live.at(6)->geometry().top(), 0);
}

TEST(DynamicGrid, EmptyContentsBuildNothing) {
  CellFactory f;
  DynamicGrid empty(0, f.builder(), {.width = 100});
  DynamicGrid noHeader(std::vector<GridCells::Group>{{-1, 0}}, f.builder(), {.width = 100});
  for (DynamicGrid* grid : {&empty, &noHeader}) {
    grid->resize(300, 200);
    grid->show();
    settleGrid();
    grid->verticalScrollBar()->setValue(50);
    settleGrid();
  }
  EXPECT_TRUE(f.calls.empty());
  EXPECT_EQ(noHeader.gridCells().rows(), 1);
}

TEST(DynamicGrid, FixedTableFillsTheLastLine) {
  QList<QWidget*> children;
  std::vector<QPointer<QWidget>> kept;
  for (int i = 0; i < 5; ++i) {
    auto* label = new QLabel(QString::number(i));
    label->setFixedHeight(20 + i);
    children.push_back(label);
    kept.emplace_back(label);
  }
  DynamicGrid grid(children, 100);
  EXPECT_TRUE(grid.hasHeightForWidth());
  // Two columns at 200: lines 21, 23 and 24 high.
  EXPECT_EQ(grid.heightForWidth(200), 21 + 23 + 24);
  grid.resize(200, 68);
  grid.show();
  settleGrid();
  EXPECT_EQ(grid.columns(), 2);
  EXPECT_EQ(grid.verticalScrollBar()->isVisible(), false);
  EXPECT_EQ(kept[3]->geometry(), QRect(100, 21, 100, 23));
  EXPECT_EQ(kept[4]->geometry(), QRect(0, 44, 100, 24)) << "the last child keeps a half share";
}

}  // namespace
