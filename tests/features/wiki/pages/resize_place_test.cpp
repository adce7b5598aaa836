// A resize keeps the player's place on the wiki's scrolled pages, with and without the end drawer
// over them: the first page scrolled down to its facilities, and a long list scrolled down, still
// show the entry that was at the top at the top once the window is narrower or wider and the
// columns changed.
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include "features/wiki/pages/root/page_wiki_root.h"
#include "ui/kit/dynamic_grid.h"
#include "ui/shell/script_root_widget.h"
#include "wiki_shell_fixture.h"

namespace {

class ResizePlace : public WikiShellFixture {
 protected:
  PageWikiRoot* wikiRoot() const { return qobject_cast<PageWikiRoot*>(shownIn("wiki")); }

  // The first page's group card that holds the facility buttons.
  QWidget* facilitiesCard() const {
    QWidget* button = wikiRoot()->findChild<QWidget*>("app://enddrawer/shop_items");
    for (QWidget* w = button; w; w = w->parentWidget()) {
      if (w->objectName() == "wikiGroup") return w;
    }
    return nullptr;
  }
  // Where `view` starts below the top edge of the scroll area's viewport (negative: above it).
  static int belowTop(const QScrollArea* area, const QWidget* view) {
    return view->mapTo(area->viewport(), QPoint(0, 0)).y();
  }

  // Opens the end drawer over the page (a facility's page, as its button on the first page does)
  // and waits for it to stand; Back closes it.
  void openDrawer() {
    Nav::navigate(std::string("app://enddrawer/shop_items"));
    ASSERT_TRUE(QTest::qWaitFor([&] {
      DrawerEntry* drawer = scaffold()->endDrawer();
      return drawer && !drawer->sliding() && shownIn("enddrawer") != nullptr;
    }));
    settle();
  }
  void closeDrawer() {
    back();
    ASSERT_TRUE(drawerClosed());
    settle();
  }
  void resizeTo(int width) {
    window->resize(width, 800);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->width() == width; }));
    settle(10);
  }

  // The list's cell at the top edge of its viewport (the leftmost of its line) and its entry id.
  static QWidget* topCell(const DynamicGrid* grid) {
    QWidget* best = nullptr;
    for (QWidget* cell : grid->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!cell->isVisible() || !cell->property("entryId").isValid()) continue;
      const QRect r = cell->geometry();
      if (r.top() > 0 || r.bottom() < 0) continue;
      if (!best || r.left() < best->x()) best = cell;
    }
    return best;
  }
  static QWidget* cellOf(const DynamicGrid* grid, qint64 id) {
    for (QWidget* cell : grid->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (cell->isVisible() && cell->property("entryId").toLongLong() == id) return cell;
    }
    return nullptr;
  }
};

struct Step {
  int from;
  int to;
  bool drawer;
};
constexpr Step kSteps[] = {
    {1280, 1000, false},  // three columns to two
    {1280, 1000, true},   // the same under the end drawer
    {1000, 1600, false},  // wider: two columns to four
    {1280, 560, true},    // one column (the first page's is built from the bottom), under the drawer
};

TEST_F(ResizePlace, TheFirstPageKeepsTheCardAtItsTop) {
  startProgram();
  switchMainTab(2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return wikiRoot() != nullptr && wikiRoot()->isVisible(); }));
  for (const Step& step : kSteps) {
    SCOPED_TRACE(std::to_string(step.from) + " -> " + std::to_string(step.to) +
                 (step.drawer ? " under the drawer" : ""));
    resizeTo(step.from);
    QScrollArea* area = wikiRoot()->menuScroll();
    QScrollBar* bar = area->verticalScrollBar();
    QWidget* facilities = facilitiesCard();
    ASSERT_NE(facilities, nullptr);
    // The player scrolls down to the facilities (as far as the menu goes). The card at the top is
    // the one whose top lies nearest the top edge.
    bar->setValue(facilities->mapTo(area->widget(), QPoint(0, 0)).y());
    settle();
    ASSERT_GT(bar->value(), 0);
    const int view = area->viewport()->height();
    QWidget* top = nullptr;
    for (QWidget* card : wikiRoot()->groupCards()) {
      const int y = belowTop(area, card);
      if (y + card->height() <= 0 || y >= view) continue;
      if (!top || std::abs(y) < std::abs(belowTop(area, top))) top = card;
    }
    ASSERT_NE(top, nullptr);
    // Its top right at the edge, as far as the menu goes.
    bar->setValue(bar->value() + belowTop(area, top));
    settle();
    const int index = static_cast<int>(wikiRoot()->groupCards().indexOf(top));
    const int before = belowTop(area, top);
    if (step.drawer) openDrawer();
    const int columns = wikiRoot()->columns();
    resizeTo(step.to);
    ASSERT_NE(wikiRoot()->columns(), columns);
    const auto expectAtTop = [&](const char* when) {
      QWidget* card = wikiRoot()->groupCards().value(index);
      ASSERT_NE(card, nullptr);
      // Where it was, or, at the end of a shorter menu, in view with the end shown.
      const int y = belowTop(area, card);
      if (bar->value() < bar->maximum() || y <= before) {
        EXPECT_EQ(y, before) << when;
      } else {
        EXPECT_LT(y, area->viewport()->height()) << when;
      }
    };
    expectAtTop("after the resize");
    if (step.drawer) {
      closeDrawer();
      expectAtTop("once the drawer has gone");
    }
  }
}

TEST_F(ResizePlace, AListKeepsTheEntryAtItsTop) {
  startProgram();
  switchMainTab(2);
  go("app://wiki/list/armordata");
  auto* grid = shownIn("wiki")->findChild<DynamicGrid*>("listGrid");
  ASSERT_NE(grid, nullptr);
  for (const Step& step : kSteps) {
    SCOPED_TRACE(std::to_string(step.from) + " -> " + std::to_string(step.to) +
                 (step.drawer ? " under the drawer" : ""));
    resizeTo(step.from);
    // The player scrolls well down the list.
    QScrollBar* bar = grid->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    settle();
    QWidget* top = topCell(grid);
    ASSERT_NE(top, nullptr);
    const qint64 id = top->property("entryId").toLongLong();
    if (step.drawer) openDrawer();
    const int columns = grid->columns();
    resizeTo(step.to);
    ASSERT_NE(grid->columns(), columns);
    QWidget* cell = cellOf(grid, id);
    ASSERT_NE(cell, nullptr) << "the entry is no longer in view";
    // Its line leads the view.
    EXPECT_LE(cell->y(), 0);
    EXPECT_GT(cell->geometry().bottom(), 0);
    if (step.drawer) closeDrawer();
  }
}

}  // namespace
