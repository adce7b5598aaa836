// Pull-to-refresh over a plain scroll area: what a drag and the wheel do at the content's top and
// away from it, that a pull is never a tap, and how a refresh's outcome shows and goes.
#include <gtest/gtest.h>

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <memory>

#include "support/pointer_input.h"
#include "support/qt_app.h"
#include "ui/kit/pull_to_refresh.h"
#include "ui/kit/theme_colors.h"

namespace {

// A child that counts the taps it gets.
class TapCounter : public QWidget {
 public:
  int taps = 0;

 protected:
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
  void mouseReleaseEvent(QMouseEvent* e) override {
    e->accept();
    ++taps;
  }
};

class PullToRefreshTest : public testing::Test {
 protected:
  void SetUp() override {
    SharedColor::assignDefaults();
    scroll = new QScrollArea();
    auto* content = new QWidget();
    content->setMinimumHeight(2000);
    target = new TapCounter();
    target->setParent(content);
    target->setGeometry(0, 0, 400, 2000);
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    PullToRefresh::Options options;
    options.texts = {"pull", "release", "syncing", "done", "failed"};
    options.resultShownMs = 50;
    pull = std::make_unique<PullToRefresh>(scroll, options);
    pull->resize(400, 600);
    pull->show();
    QObject::connect(pull.get(), &PullToRefresh::refreshRequested, [this] { ++requests; });
    QCoreApplication::processEvents();
  }

  // A drag of `distance` pixels down from the middle, at fixed screen positions.
  void drag(int distance) { sendDrag(target, {200, 100}, {200, 100.0 + distance}, distance / 5); }
  void wheel(int delta, Qt::ScrollPhase phase = Qt::NoScrollPhase) {
    sendWheel(target, {200, 100}, {0, delta}, {}, phase);
  }

  QScrollArea* scroll = nullptr;
  TapCounter* target = nullptr;
  std::unique_ptr<PullToRefresh> pull;
  int requests = 0;
};

TEST_F(PullToRefreshTest, ADragPastTheTriggerRefreshesAndIsNoTap) {
  drag(40);  // short of 60 past the slop: a tap-sized nothing, the content springs back
  EXPECT_EQ(requests, 0);
  EXPECT_EQ(pull->state(), PullToRefresh::State::idle);
  EXPECT_EQ(target->taps, 0);  // a drag beyond the slop is no tap either
  drag(0);
  EXPECT_EQ(target->taps, 1);  // a plain press and release is
  drag(120);
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(target->taps, 1);
  EXPECT_EQ(pull->state(), PullToRefresh::State::refreshing);
  EXPECT_EQ(pull->header()->text(), "syncing");
  ASSERT_TRUE(QTest::qWaitFor([&] { return pull->pullOffset() == 60; }));
  // No second refresh while one runs.
  drag(120);
  EXPECT_EQ(requests, 1);
  pull->refreshFailed();
  EXPECT_EQ(pull->state(), PullToRefresh::State::failed);
  EXPECT_EQ(pull->header()->text(), "failed");
  ASSERT_TRUE(QTest::qWaitFor([&] { return pull->state() == PullToRefresh::State::idle; }));
  EXPECT_EQ(pull->pullOffset(), 0);
}

TEST_F(PullToRefreshTest, OnlyAtTheTop) {
  scroll->verticalScrollBar()->setValue(300);
  drag(120);
  EXPECT_EQ(requests, 0);
  EXPECT_EQ(pull->pullOffset(), 0);
}

TEST_F(PullToRefreshTest, TheWheelPullsAndLetsGoWhenItStops) {
  wheel(120);
  EXPECT_EQ(pull->state(), PullToRefresh::State::idle);
  EXPECT_GT(pull->pullOffset(), 0);
  wheel(120);
  wheel(120, Qt::ScrollEnd);
  EXPECT_EQ(requests, 1);
  pull->refreshCompleted();
  EXPECT_EQ(pull->state(), PullToRefresh::State::completed);
  ASSERT_TRUE(QTest::qWaitFor([&] { return pull->state() == PullToRefresh::State::idle; }));
  // A turn up that lets go short of the trigger folds back without a refresh.
  wheel(120);
  ASSERT_TRUE(QTest::qWaitFor([&] { return pull->pullOffset() == 0; }));
  EXPECT_EQ(requests, 1);
}

TEST_F(PullToRefreshTest, AnOutcomeOutsideARefreshChangesNothing) {
  pull->refreshCompleted();
  pull->refreshFailed();
  EXPECT_EQ(pull->state(), PullToRefresh::State::idle);
  EXPECT_EQ(pull->pullOffset(), 0);
}

}  // namespace
