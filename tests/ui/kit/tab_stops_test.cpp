// The keyboard's way through the kit's views, with keys pressed and let go on the platform window:
// a list of cards (the scrolling grid, or cards a view places itself) is one Tab stop whose arrow
// keys move a marked current card (into view) and whose Return or Space runs that card's tap (the
// one it names, else its outermost), the controls of the current card alone following it; every
// other Tab stop (a field, a scroll area, a plain button) shows the focus ring, which reads on a
// control of the active colour too.
#include <gtest/gtest.h>

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <optional>
#include <string>

#include <memory>
#include <vector>

#include "support/focus_ring.h"
#include "support/settle.h"
#include "ui/kit/card_keys.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/dynamic_grid.h"
#include "ui/kit/ink_well.h"
#include "ui/kit/key_activation.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/themed_scroll_bars.h"

namespace {

class TabStops : public ::testing::Test {
 protected:
  void SetUp() override {
    ThemedScrollBars::install();
    SharedColor::assignDefaults();
  }
  void TearDown() override { window.reset(); }

  // A window of the field `before`, a list of 40 cards in three columns and the field `after`.
  // Each card is a tap (recorded) holding a star button.
  void openList() {
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    before = new QLineEdit;
    before->setObjectName("before");
    after = new QLineEdit;
    after->setObjectName("after");
    DynamicGrid::Options options;
    options.width = 100;
    options.intrinsic = true;
    grid = new DynamicGrid(
        40,
        [this](int code) -> QWidget* {
          auto* body = new QWidget;
          auto* column = new QVBoxLayout(body);
          column->addWidget(new QLabel(QString("card %1").arg(code)));
          auto* star = new InkWell(new QLabel("*"), [this, code] { starred.push_back(code); });
          star->setObjectName("star");
          column->addWidget(star);
          auto* card = new TapArea(body, [this, code] { tapped.push_back(code); });
          card->setObjectName("card");
          card->setFixedHeight(90);
          return card;
        },
        options);
    layout->addWidget(before);
    layout->addWidget(grid, 1);
    layout->addWidget(after);
    window->resize(330, 400);
    window->show();
    QApplication::setActiveWindow(window.get());
    settle();
    before->setFocus(Qt::OtherFocusReason);
    settle();
  }

  // A key pressed and let go, as the window gets them from the platform.
  void tapKey(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool repeat = false) {
    QKeyEvent press(QEvent::KeyPress, k, modifiers, QString(), repeat);
    QCoreApplication::sendEvent(window->windowHandle(), &press);
    QKeyEvent release(QEvent::KeyRelease, k, modifiers, QString(), repeat);
    QCoreApplication::sendEvent(window->windowHandle(), &release);
    settle(2);
  }
  static QWidget* focus() { return QApplication::focusWidget(); }
  QWidget* mark() const { return grid->viewport()->findChild<QWidget*>("gridCurrentMark"); }
  QWidget* starOf(int code) const {
    QWidget* cell = grid->cellView(code);
    return cell ? cell->findChild<QWidget*>("star") : nullptr;
  }
  // The marked card: the current one, marked where it lies, wholly in view.
  void expectMarked(int code) {
    ASSERT_EQ(grid->currentCell(), code);
    QWidget* cell = grid->cellView(code);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(mark()->isVisible());
    EXPECT_EQ(mark()->geometry(), cell->geometry());
    EXPECT_TRUE(grid->viewport()->rect().contains(cell->geometry())) << code;
    EXPECT_TRUE(KeyActivation::ringShown(grid));
  }

  // A window of the field `before`, a scroll area holding `board` and the field `after`.
  void openWindow(QWidget* board, QSize size) {
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    before = new QLineEdit;
    after = new QLineEdit;
    area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidget(board);
    layout->addWidget(before);
    layout->addWidget(area, 1);
    layout->addWidget(after);
    window->resize(size);
    window->show();
    QApplication::setActiveWindow(window.get());
    settle();
    before->setFocus(Qt::OtherFocusReason);
    settle();
  }

  std::unique_ptr<QWidget> window;
  QScrollArea* area = nullptr;
  QLineEdit* before = nullptr;
  QLineEdit* after = nullptr;
  DynamicGrid* grid = nullptr;
  std::vector<int> tapped;
  std::vector<int> starred;
};

TEST_F(TabStops, AListIsOneStopFollowedByTheControlsOfItsCurrentCardOnly) {
  openList();
  ASSERT_EQ(grid->columns(), 3);
  tapKey(Qt::Key_Tab);
  ASSERT_EQ(focus(), grid);
  expectMarked(0);
  // On from the list: the current card's star (its own tap is what Return runs), then out.
  tapKey(Qt::Key_Tab);
  EXPECT_EQ(focus(), starOf(0));
  tapKey(Qt::Key_Tab);
  EXPECT_EQ(focus(), after);
  tapKey(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(focus(), starOf(0));
  tapKey(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(focus(), grid);
  tapKey(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(focus(), before);
  EXPECT_FALSE(mark()->isVisible()) << "the mark shows while the list has the focus";
  EXPECT_FALSE(KeyActivation::ringShown(grid));

  // Another current card: its star follows the list, the first card's no longer does.
  tapKey(Qt::Key_Tab);
  tapKey(Qt::Key_Right);
  tapKey(Qt::Key_Tab);
  EXPECT_EQ(focus(), starOf(1));
  tapKey(Qt::Key_Tab);
  EXPECT_EQ(focus(), after);
}

TEST_F(TabStops, ArrowKeysMoveTheCurrentCardIntoViewAndReturnRunsItsTap) {
  openList();
  tapKey(Qt::Key_Tab);
  ASSERT_EQ(focus(), grid);
  const struct {
    int key;
    int current;
  } steps[] = {
      {Qt::Key_Right, 1}, {Qt::Key_Down, 4}, {Qt::Key_Left, 3},   {Qt::Key_Up, 0},    {Qt::Key_Up, 0},
      {Qt::Key_Left, 0},  {Qt::Key_Down, 3}, {Qt::Key_Down, 6},   {Qt::Key_Down, 9},  {Qt::Key_Down, 12},
      {Qt::Key_End, 39},  {Qt::Key_Up, 36},  {Qt::Key_Right, 37}, {Qt::Key_Down, 39}, {Qt::Key_Home, 0},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.current);
    tapKey(step.key);
    expectMarked(step.current);
  }
  EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
  tapKey(Qt::Key_End);
  EXPECT_EQ(grid->verticalScrollBar()->value(), grid->verticalScrollBar()->maximum());

  // Return and Space run the current card's tap once per press, not its star's.
  tapKey(Qt::Key_Return);
  tapKey(Qt::Key_Up);
  tapKey(Qt::Key_Space);
  tapKey(Qt::Key_Space, Qt::NoModifier, true);  // held down: no second tap
  EXPECT_TRUE(QTest::qWaitFor([&] { return tapped.size() == 2u; }));
  settle();
  EXPECT_EQ(tapped, (std::vector<int>{39, 36}));
  EXPECT_TRUE(starred.empty());
  // The focus stays on the list, on the same card.
  EXPECT_EQ(focus(), grid);
  expectMarked(36);
}

TEST_F(TabStops, EveryOtherTabStopShowsTheRing) {
  window = std::make_unique<QWidget>();
  auto* layout = new QVBoxLayout(window.get());
  auto* start = new QLineEdit;
  layout->addWidget(start);
  auto* field = new QLineEdit;
  auto* area = new QScrollArea;
  auto* content = new QWidget;
  content->setMinimumHeight(600);
  area->setWidget(content);
  area->setFixedHeight(100);
  auto* button = new QPushButton("plain");
  // A tap of the active colour, as the search button and a card's crimson header are.
  auto* crimson = new QWidget;
  crimson->setAutoFillBackground(true);
  QPalette fill = crimson->palette();
  fill.setColor(QPalette::Window, SharedColor::primaryColorActive);
  crimson->setPalette(fill);
  crimson->setFixedSize(120, 40);
  auto* tap = new TapArea(crimson, [] {});
  for (QWidget* w : {static_cast<QWidget*>(field), static_cast<QWidget*>(area), static_cast<QWidget*>(button),
                     static_cast<QWidget*>(tap)})
    layout->addWidget(w);
  window->resize(300, 400);
  window->show();
  QApplication::setActiveWindow(window.get());
  settle();
  start->setFocus(Qt::OtherFocusReason);
  for (QWidget* stop : {static_cast<QWidget*>(field), static_cast<QWidget*>(area),
                        static_cast<QWidget*>(button), static_cast<QWidget*>(tap)}) {
    SCOPED_TRACE(stop->metaObject()->className());
    tapKey(Qt::Key_Tab);
    ASSERT_EQ(focus(), stop);
    EXPECT_TRUE(KeyActivation::ringShown(stop));
  }
  // On the crimson tap, the ring reads all round against the tap without it.
  const QImage with = tap->grab().toImage();
  tap->clearFocus();
  settle(2);
  const focus_ring::Reading reading = focus_ring::read(with, tap->grab().toImage());
  EXPECT_TRUE(reading.reads()) << reading.describe();
}

// Cards a view places itself, in lines of differing counts (as the home page's news tiers): two
// wide cards, then three, then one per line. The view tells CardKeys only its cards, and the kit's
// defaults find the way between them, what is in view and how to bring a card there.
class Board : public QWidget, private CardKeys::Cards {
 public:
  std::vector<int> opened;

  Board() {
    for (int i = 0; i < 9; ++i) {
      auto* card = new TapArea(new QLabel(QString("card %1").arg(i)), [this, i] { opened.push_back(i); });
      card->setParent(this);
      cards_.push_back(card);
    }
    keys_ = std::make_unique<CardKeys>(this, static_cast<CardKeys::Cards&>(*this));
    setMinimumHeight(4 * 120 + 4 * 160);
  }
  ~Board() override = default;
  std::optional<int> current() const { return keys_->current(); }
  QWidget* card(int i) const { return cards_[static_cast<std::size_t>(i)]; }

 protected:
  void resizeEvent(QResizeEvent*) override {
    const int w = width();
    for (int i = 0; i < 2; ++i) card(i)->setGeometry(i * w / 2, 0, w / 2, 120);
    for (int i = 2; i < 5; ++i) card(i)->setGeometry((i - 2) * w / 3, 120, w / 3, 120);
    for (int i = 5; i < 9; ++i) card(i)->setGeometry(0, 240 + (i - 5) * 160, w, 160);
    keys_->placeMark();
  }
  bool focusNextPrevChild(bool next) override {
    return keys_->focusNextPrevChild(next, [this](bool n) { return QWidget::focusNextPrevChild(n); });
  }

 private:
  int itemCount() const override { return static_cast<int>(cards_.size()); }
  QWidget* itemView(int item) const override { return card(item); }

  std::vector<QWidget*> cards_;
  std::unique_ptr<CardKeys> keys_;
};

TEST_F(TabStops, CardsAViewPlacesItselfFollowTheSameRule) {
  auto* board = new Board;
  openWindow(board, {600, 400});
  tapKey(Qt::Key_Tab);
  ASSERT_EQ(focus(), board);
  EXPECT_TRUE(KeyActivation::ringShown(board));
  EXPECT_EQ(board->current(), 0) << "the first card in view";
  // Up and Down go to the card of the line above or below nearest across; a card below the view
  // scrolls into it.
  const struct {
    int key;
    int current;
  } steps[] = {
      {Qt::Key_Right, 1}, {Qt::Key_Down, 4}, {Qt::Key_Left, 3}, {Qt::Key_Up, 0},  {Qt::Key_Up, 0},
      {Qt::Key_Down, 2},  {Qt::Key_Down, 5}, {Qt::Key_Down, 6}, {Qt::Key_Down, 7}, {Qt::Key_Up, 6},
      {Qt::Key_End, 8},   {Qt::Key_Down, 8}, {Qt::Key_Home, 0}, {Qt::Key_Right, 1},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.current);
    tapKey(step.key);
    ASSERT_EQ(board->current(), step.current);
    QWidget* card = board->card(step.current);
    EXPECT_EQ(CardKeys::seenPart(card), card->rect()) << "wholly in view";
    QWidget* mark = board->findChild<QWidget*>("gridCurrentMark");
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(mark->geometry(), card->geometry());
  }
  tapKey(Qt::Key_Return);
  tapKey(Qt::Key_End);
  tapKey(Qt::Key_Space);
  EXPECT_TRUE(QTest::qWaitFor([&] { return board->opened.size() == 2u; }));
  EXPECT_EQ(board->opened, (std::vector<int>{1, 8}));
  // The cards are no Tab stops of their own: on from the board is the field after it.
  tapKey(Qt::Key_Tab);
  EXPECT_EQ(focus(), after);
  tapKey(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(focus(), board);
  EXPECT_EQ(board->current(), 8);
}

// A tap's keys are those its window sends to it: Return and Space run it while it has its window's
// focus, whether or not the window is the active one (a key the platform sends a window behind a
// dialog still goes to that window's focus), and never for a field inside it that leaves them.
TEST_F(TabStops, ATapTakesTheKeysItsWindowSendsItAndNoneAControlInsideItLeaves) {
  for (const bool active : {true, false}) {
    for (const bool onTap : {true, false}) {
      SCOPED_TRACE(std::string(active ? "active" : "inactive") + (onTap ? ", on the tap" : ", on its field"));
      window = std::make_unique<QWidget>();
      auto* layout = new QVBoxLayout(window.get());
      auto* body = new QWidget;
      auto* column = new QVBoxLayout(body);
      auto* field = new QLineEdit("level");
      column->addWidget(field);
      int runs = 0;
      auto* tap = new InkWell(body, [&runs] { ++runs; });
      layout->addWidget(tap);
      window->show();
      settle();
      QApplication::setActiveWindow(active ? window.get() : nullptr);
      settle();
      ASSERT_EQ(window->isActiveWindow(), active);
      (onTap ? static_cast<QWidget*>(tap) : field)->setFocus(Qt::TabFocusReason);
      settle();
      tapKey(Qt::Key_Return);
      tapKey(Qt::Key_Space);
      const int expected = onTap ? 2 : 0;
      if (onTap) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return runs == expected; })) << runs;
      }
      settle();
      EXPECT_EQ(runs, expected);
      window.reset();  // before `runs`
    }
  }
}

TEST_F(TabStops, ReturnRunsTheTapACardNamesAndItsOtherControlsKeepTheirKeys) {
  // A chooser's card: the whole card opens the entry, its tick (named as the card's tap) chooses,
  // and inside the tick a level control takes Left and Right and leaves Return unused.
  window = std::make_unique<QWidget>();
  auto* layout = new QVBoxLayout(window.get());
  before = new QLineEdit;
  after = new QLineEdit;
  std::vector<int> opened;
  std::vector<int> ticked;
  DynamicGrid::Options options;
  options.width = 150;
  grid = new DynamicGrid(
      12,
      [&](int code) -> QWidget* {
        auto* tickBody = new QWidget;
        auto* tickColumn = new QVBoxLayout(tickBody);
        tickColumn->addWidget(new QLabel(QString("card %1").arg(code)));
        auto* level = new QLineEdit("level");  // takes Left and Right, leaves Return
        level->setObjectName("level");
        tickColumn->addWidget(level);
        auto* tick = new InkWell(tickBody, [&ticked, code] { ticked.push_back(code); });
        CardKeys::setCardTap(tick);
        auto* body = new QWidget;
        auto* column = new QVBoxLayout(body);
        column->addWidget(tick);
        auto* book = new InkWell(new QLabel("book"), [&opened, code] { opened.push_back(code); });
        book->setObjectName("book");
        column->addWidget(book);
        auto* card = new TapArea(body, [&opened, code] { opened.push_back(code); });
        card->setFixedHeight(120);
        return card;
      },
      options);
  layout->addWidget(before);
  layout->addWidget(grid, 1);
  layout->addWidget(after);
  window->resize(330, 400);
  window->show();
  QApplication::setActiveWindow(window.get());
  settle();
  before->setFocus(Qt::OtherFocusReason);
  settle();

  tapKey(Qt::Key_Tab);
  ASSERT_EQ(focus(), grid);
  ASSERT_EQ(grid->currentCell(), 0);
  tapKey(Qt::Key_Return);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticked.size() == 1u; }));
  // The tick and the whole card are the list's: the level control and the book follow it.
  QWidget* cell = grid->cellView(0);
  tapKey(Qt::Key_Tab);
  EXPECT_EQ(focus(), cell->findChild<QWidget*>("level"));
  tapKey(Qt::Key_Right);
  tapKey(Qt::Key_Left);
  tapKey(Qt::Key_Return);  // unused by the field: it runs no tap around it
  tapKey(Qt::Key_Down);    // nor does an arrow it leaves move the current card
  EXPECT_EQ(focus(), cell->findChild<QWidget*>("level"));
  EXPECT_EQ(grid->currentCell(), 0);
  tapKey(Qt::Key_Tab);
  EXPECT_EQ(focus(), cell->findChild<QWidget*>("book"));
  tapKey(Qt::Key_Tab);
  EXPECT_EQ(focus(), after);
  settle();
  EXPECT_EQ(ticked, (std::vector<int>{0}));
  EXPECT_TRUE(opened.empty());
  window.reset();  // before the records its cards write to
}

}  // namespace
