// The keyboard on the program's own routes, with keys pressed and let go as the window gets them:
// a wiki list is one Tab stop whose arrow keys move a marked current card and whose Return opens
// that entry's page; the skill chooser's Return chooses and its level line sets every level; while
// a sub page covers the tabs, Tab walks only the controls it shows; and every Tab stop of the build
// tab's pages and of every page of a list of cards shows a ring that reads where it is painted.
#include <QtWidgets/QApplication>

#include "base/buildsim/records/simulator_preset.h"
#include "base/buildsim/records/skill_condition.h"
#include "domain/gamedata/skill_row.h"
#include "domain/wiki/choose/choose_targets.h"
#include "domain/wiki/lists/list_delegate.h"
#include "features/pages/program_routes_fixture.h"
#include "features/wiki/lists/page/page_wiki_list.h"
#include "support/focus_ring.h"
#include "ui/game/widgets/gear/skill_point_line.h"
#include "ui/kit/dynamic_grid.h"
#include "ui/kit/key_activation.h"
#include "ui/shell/drawer_entry.h"
#include "ui/shell/focus_return.h"
#include "ui/shell/main_scaffold.h"

namespace {

class KeyboardCards : public ProgramRoutesFixture {
 protected:
  void tapKey(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, k, modifiers);
    QCoreApplication::sendEvent(window->windowHandle(), &press);
    QKeyEvent release(QEvent::KeyRelease, k, modifiers);
    QCoreApplication::sendEvent(window->windowHandle(), &release);
    settle(2);
  }
  void tab() { tapKey(Qt::Key_Tab); }
  void backtab() { tapKey(Qt::Key_Backtab, Qt::ShiftModifier); }
  static QWidget* focus() { return QApplication::focusWidget(); }
  std::string currentSubUrl() const {
    PageNavigator* stack = subStack();
    return stack && stack->currentPage() ? stack->currentPage()->url : std::string();
  }
  static bool inside(const QWidget* scope, const QWidget* w) { return FocusReturn::within(scope, w); }
  static std::string describe(const QWidget* w) {
    if (!w) return "nothing";
    std::string out = w->metaObject()->className();
    for (const QWidget* up = w; up; up = up->parentWidget()) {
      if (up->objectName().isEmpty()) continue;
      return out + " in " + up->objectName().toStdString();
    }
    return out;
  }
  // Presses Tab until the focus is inside `scope`; false when it never gets there.
  bool tabInto(const QWidget* scope) {
    for (int i = 0; i < 60 && !inside(scope, focus()); ++i) tab();
    return inside(scope, focus());
  }
  void resizeTo(QSize size) {
    window->resize(size);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == size; }));
    settle(10);
  }

  // The part of `view` the window shows (inside every view around it), in window coordinates.
  QRect shownPart(const QWidget* view) const {
    QRect part(view->mapTo(window, QPoint(0, 0)), view->size());
    for (const QWidget* up = view->parentWidget(); up && up != window; up = up->parentWidget())
      part &= QRect(up->mapTo(window, QPoint(0, 0)), up->size());
    return part & window->rect();
  }
  // Whether the ring of the focused `control` reads where the window shows `area` (the control's
  // box, or the part of it the ring marks), against the same place once it has lost the focus.
  bool ringReads(QWidget* control, const QRect& area, std::string* why) {
    const QImage with = window->grab(area).toImage();
    control->clearFocus();
    settle(2);
    const QImage without = window->grab(area).toImage();
    control->setFocus(Qt::TabFocusReason);
    settle(2);
    const focus_ring::Reading reading = focus_ring::read(with, without);
    *why = reading.describe();
    return reading.reads();
  }
};

TEST_F(KeyboardCards, AWikiListIsOneTabStopWhoseArrowsMoveTheCurrentCardAndReturnOpensIt) {
  Nav::navigate(std::string("app://wiki/list/armordata"));
  auto* page = shownIn<PageWikiList>("wiki");
  ASSERT_NE(page, nullptr);
  auto* grid = page->findChild<DynamicGrid*>("listGrid");
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(tabInto(grid)) << "Tab never reaches the list";
  ASSERT_EQ(focus(), grid) << describe(focus());
  ASSERT_TRUE(grid->currentCell().has_value());
  QWidget* mark = grid->viewport()->findChild<QWidget*>("gridCurrentMark");
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->isVisible());
  EXPECT_TRUE(KeyActivation::ringShown(grid));
  // The current card's mark reads on the page.
  std::string why;
  EXPECT_TRUE(ringReads(grid, shownPart(mark), &why)) << why;

  // Once round the page: inside the list, Tab stops on the list and on the controls of its current
  // card only, and the list comes once.
  QWidget* current = grid->cellView(*grid->currentCell());
  int listStops = 0;
  for (int i = 0; i < 60; ++i) {
    tab();
    if (focus() == grid) break;
    ASSERT_TRUE(!inside(grid, focus()) || inside(current, focus())) << describe(focus());
    listStops += inside(grid, focus());
  }
  ASSERT_EQ(focus(), grid);
  EXPECT_LE(listStops, 2) << "the current card's star and title";

  // The arrow keys move the current card, and Return opens its entry's page in the end drawer.
  const int first = *grid->currentCell();
  tapKey(Qt::Key_Right);
  EXPECT_EQ(grid->currentCell(), first + 1);
  tapKey(Qt::Key_Down);
  EXPECT_EQ(grid->currentCell(), first + 1 + grid->columns());
  QWidget* cell = grid->cellView(*grid->currentCell());
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(mark->geometry(), cell->geometry());
  const qint64 id = cell->property("entryId").toLongLong();
  tapKey(Qt::Key_Return);
  MainScaffold* scaffold = AppOp::drawerContext();
  PageNavigator* drawer = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    drawer = root()->registry()->getNavigator("enddrawer");
    return drawer && drawer->currentPage() && !drawer->animating() && scaffold->endDrawer() &&
           !scaffold->endDrawer()->sliding();
  }));
  EXPECT_NE(drawer->currentPage()->url.find("id=" + std::to_string(id)), std::string::npos)
      << drawer->currentPage()->url;
  // Back: the list has the focus again, on the same card.
  escape();
  ASSERT_TRUE(QTest::qWaitFor([&] { return scaffold->endDrawer() == nullptr; }, 20000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return focus() == grid; })) << describe(focus());
  EXPECT_EQ(grid->cellView(*grid->currentCell()), cell);
  EXPECT_TRUE(mark->isVisible());
}

// Return on the skill chooser's current card wants the skill (the book beside opens its page), and
// its level line, the Tab stop after the list, sets every level: the focus and its ring stay on the
// line while the card shows each new level.
TEST_F(KeyboardCards, TheSkillChoosersReturnChoosesAndItsLevelLineSetsEveryLevel) {
  SimulatorPreset* preset = choose_targets::preset();
  ASSERT_NE(preset, nullptr);
  preset->skill.clear();
  const std::string url = "app://sub/choose/simulator/skillcommondata";
  Nav::navigate(url);
  QWidget* sub = subPageShown("choose/simulator/skillcommondata");
  ASSERT_NE(sub, nullptr);
  auto* page = sub->findChild<PageWikiList*>();
  ASSERT_NE(page, nullptr);
  auto* grid = page->findChild<DynamicGrid*>("listGrid");
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(tabInto(grid));
  ASSERT_EQ(focus(), grid) << describe(focus());

  // On to a skill of three levels or more.
  const auto rowOf = [&](std::int64_t id) -> const EntryRow* {
    for (const EntryRow& row : page->delegate().rows) {
      if (row.id() == id) return &row;
    }
    return nullptr;
  };
  std::int64_t id = 0;
  const EntryRow* row = nullptr;
  for (int i = 0; i < 60; ++i) {
    QWidget* cell = grid->cellView(*grid->currentCell());
    ASSERT_NE(cell, nullptr);
    id = cell->property("entryId").toLongLong();
    row = rowOf(id);
    if (row && SkillRow::levelActivateNum(row->table()) >= 3) break;
    tapKey(Qt::Key_Right);
  }
  ASSERT_NE(row, nullptr);
  const int levels = static_cast<int>(SkillRow::levelActivateNum(row->table()));
  ASSERT_GE(levels, 3);
  const auto wanted = [&]() -> std::optional<std::int64_t> {
    for (const auto& condition : preset->skill) {
      if (condition && condition->skillId == id) return condition->level;
    }
    return std::nullopt;
  };
  const auto levelOf = [&](int pips) { return SkillRow::getActivateSkillShowLevel(row->table(), pips); };

  tapKey(Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return wanted() == levelOf(levels); })) << "the top level";
  settle();
  EXPECT_EQ(currentSubUrl(), url) << "the chooser stays, no page of the skill opens";
  ASSERT_EQ(focus(), grid) << describe(focus());

  tapKey(Qt::Key_Tab);
  const auto line = [&] { return qobject_cast<SkillPointLine*>(focus()); };
  ASSERT_NE(line(), nullptr) << describe(focus());
  EXPECT_TRUE(inside(grid->cellView(*grid->currentCell()), line()));
  EXPECT_TRUE(KeyActivation::ringShown(line()));
  std::string why;
  EXPECT_TRUE(ringReads(line(), shownPart(line()), &why)) << why;
  const struct {
    int key;
    int pips;
  } steps[] = {{Qt::Key_Left, levels - 1}, {Qt::Key_Home, 0}, {Qt::Key_Right, 1}, {Qt::Key_Up, 2},
               {Qt::Key_End, levels}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.pips);
    tapKey(step.key);
    ASSERT_TRUE(QTest::qWaitFor([&] { return wanted() == levelOf(step.pips); }))
        << (wanted() ? *wanted() : -1);
    // The card shows the level anew, and the focus is on its new line, ring and all.
    ASSERT_TRUE(QTest::qWaitFor([&] { return line() && line()->shownLevel() == step.pips; }))
        << describe(focus());
    EXPECT_TRUE(inside(grid->cellView(*grid->currentCell()), line()));
    EXPECT_TRUE(KeyActivation::ringShown(line()));
  }
  EXPECT_EQ(currentSubUrl(), url);
}

TEST_F(KeyboardCards, UnderASubPageTabWalksOnlyTheControlsItShows) {
  Nav::navigate(std::string("app://wiki/list/armordata"));
  ASSERT_NE(shownIn<PageWikiList>("wiki"), nullptr);
  // A list opened on the sub-page layer, over the wiki's list and the tab bar.
  Nav::navigate(std::string("app://sub/list/armordata"));
  QWidget* sub = subPageShown("list/armordata");
  ASSERT_NE(sub, nullptr);
  if (focus()) focus()->clearFocus();
  settle();
  for (const bool forward : {true, false}) {
    SCOPED_TRACE(forward ? "Tab" : "Shift+Tab");
    int stops = 0;
    for (int i = 0; i < 30; ++i) {
      forward ? tab() : backtab();
      ASSERT_TRUE(inside(sub, focus())) << "step " << i << ": " << describe(focus());
      ++stops;
    }
    EXPECT_EQ(stops, 30);
  }
}

TEST_F(KeyboardCards, EveryTabStopOfTheBuildPagesShowsARingThatReads) {
  for (const QSize size : {QSize(1280, 800), QSize(700, 800)}) {
    resizeTo(size);
    for (const char* url : {"app://build/", "app://build/searcher"}) {
      SCOPED_TRACE(std::string(url) + " at " + std::to_string(size.width()));
      Nav::navigate(std::string(url));
      settle(20);
      if (focus()) focus()->clearFocus();
      settle();
      QWidget* firstStop = nullptr;
      int stops = 0;
      for (int i = 0; i < 80; ++i) {
        tab();
        QWidget* stop = focus();
        ASSERT_NE(stop, nullptr);
        if (stop == firstStop) break;
        if (!firstStop) firstStop = stop;
        ++stops;
        EXPECT_TRUE(KeyActivation::ringShown(stop)) << describe(stop);
        // Where the window shows the whole control, its ring reads there.
        const QRect part = shownPart(stop);
        if (part.size() != stop->size()) continue;
        std::string why;
        EXPECT_TRUE(ringReads(stop, part, &why)) << describe(stop) << ": " << why;
      }
      EXPECT_GT(stops, 8);
    }
  }
}

// Every page that shows a list of cards: the list is one of its Tab stops, and every stop, the one
// right after the list among them, shows a ring that reads, at each width.
TEST_F(KeyboardCards, EveryTabStopOfAPageOfCardsShowsARingThatReads) {
  for (const QSize size : {QSize(1920, 1080), QSize(1280, 800), QSize(700, 800)}) {
    resizeTo(size);
    for (const char* url : {"app://wiki/list/monsters", "app://wiki/list/armordata",
                            "app://wiki/list/skillcommondata", "app://sub/choose/simulator/skillcommondata",
                            "app://sub/choose/my/accessorydata", "app://sub/choose/simulator-exclude/armordata"}) {
      SCOPED_TRACE(std::string(url) + " at " + std::to_string(size.width()));
      Nav::navigate(std::string(url));
      settle(20);
      if (focus()) focus()->clearFocus();
      settle();
      QWidget* firstStop = nullptr;
      bool list = false;
      for (int i = 0; i < 80; ++i) {
        tab();
        QWidget* stop = focus();
        ASSERT_NE(stop, nullptr);
        if (stop == firstStop) break;
        if (!firstStop) firstStop = stop;
        list |= qobject_cast<DynamicGrid*>(stop) != nullptr;
        EXPECT_TRUE(KeyActivation::ringShown(stop)) << describe(stop);
        // The ring of the list is its current card's mark.
        QWidget* ringed = stop;
        if (auto* grid = qobject_cast<DynamicGrid*>(stop)) {
          ringed = grid->viewport()->findChild<QWidget*>("gridCurrentMark");
          ASSERT_NE(ringed, nullptr);
        }
        const QRect part = shownPart(ringed);
        if (part.size() != ringed->size()) continue;
        std::string why;
        EXPECT_TRUE(ringReads(stop, part, &why)) << describe(stop) << ": " << why;
      }
      EXPECT_TRUE(list) << "the list is a Tab stop";
      // Off the sub page for the next address.
      if (subStack()->currentPage()) {
        escape();
        ASSERT_TRUE(subLayerEmpty());
      }
      settle(10);
    }
  }
}

}  // namespace
