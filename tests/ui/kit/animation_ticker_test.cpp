// The kit's frame clock: ambient animations run only while the user is active and come to rest
// at a cycle's start once the user is idle; no animation runs in a hidden or minimised window, and
// the clock stops when nothing wants a frame.
#include <QtGui/QWindow>

#include "kit_test_support.h"
#include "ui/kit/animation_ticker.h"

namespace {

class Ticker : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    window_ = shown(new QWidget(), QSize(100, 100));
  }
  void TearDown() override {
    AnimationTicker::setActiveSpan(AnimationTicker::kActiveSpanMs);
    window_.reset();
    settle();
    KitTest::TearDown();
  }

  // A mouse move over the window, as the platform delivers it.
  void moveMouse() { sendMouse(window_->windowHandle(), QEvent::MouseMove, {10, 10}, Qt::NoButton); }

  std::unique_ptr<QWidget> window_;
};

TEST_F(Ticker, AnAmbientAnimationRunsWhileTheUserIsActiveAndRestsAtACycleStartWhenIdle) {
  constexpr qint64 period = 300;
  std::vector<qint64> times;
  AnimationTicker::setActiveSpan(0);  // no input yet counts as recent
  AnimationTicker::attachAmbient(window_.get(), period, [&](qint64 ms) { times.push_back(ms); });
  // The attachment starts the clock, whose first tick finds nothing to draw and stops it; with the
  // clock stopped no frame can come.
  EXPECT_TRUE(QTest::qWaitFor([] { return !AnimationTicker::running(); }, 10000));
  EXPECT_TRUE(times.empty()) << "an idle page draws nothing";

  AnimationTicker::setActiveSpan(60'000);
  moveMouse();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !times.empty() && times.back() > period / 2; }, 3000));
  // Ambient frames come at the lower rate.
  for (size_t i = 1; i < times.size(); ++i)
    EXPECT_GE(times[i] - times[i - 1], AnimationTicker::kAmbientFrameMs) << i;

  // Idle from now: on to the end of the cycle, then rest there.
  AnimationTicker::setActiveSpan(0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !AnimationTicker::running(); }, 3000));
  ASSERT_FALSE(times.empty());
  EXPECT_EQ(times.back() % period, 0) << times.back();
  const size_t rested = times.size();
  settle();
  EXPECT_FALSE(AnimationTicker::running());
  EXPECT_EQ(times.size(), rested);

  // Active again: it goes on from where it rested.
  AnimationTicker::setActiveSpan(60'000);
  moveMouse();
  ASSERT_TRUE(QTest::qWaitFor([&] { return times.size() > rested; }, 3000));
  EXPECT_GT(times.back(), times[rested - 1]);
}

TEST_F(Ticker, NothingRunsInAHiddenOrMinimisedWindowAndItGoesOnWhenShownAgain) {
  int ticks = 0;
  AnimationTicker::attach(window_.get(), [&](qint64) {
    ++ticks;
    return true;  // never ends by itself
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return ticks > 2; }, 2000));

  struct Case {
    const char* what;
    std::function<void(QWidget&)> away;
    std::function<void(QWidget&)> back;
  };
  const Case cases[] = {
      {"minimised", [](QWidget& w) { w.showMinimized(); }, [](QWidget& w) { w.showNormal(); }},
      {"hidden", [](QWidget& w) { w.hide(); }, [](QWidget& w) { w.show(); }},
  };
  for (const Case& c : cases) {
    c.away(*window_);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !AnimationTicker::running(); }, 2000)) << c.what;
    const int before = ticks;
    settle();
    EXPECT_FALSE(AnimationTicker::running()) << c.what;
    EXPECT_EQ(ticks, before) << c.what;
    c.back(*window_);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > before + 2; }, 2000)) << c.what;
  }
}

TEST_F(Ticker, AnAnimationThatEndsStopsTheClock) {
  const int attached = AnimationTicker::attachedCount();
  int ticks = 0;
  AnimationTicker::attach(window_.get(), [&](qint64) { return ++ticks < 3; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return !AnimationTicker::running(); }, 2000));
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(AnimationTicker::attachedCount(), attached);
}

}  // namespace
