// The level line: pointer positions to levels, clamping, and what is reported.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>

#include <vector>

#include "support/pointer_input.h"
#include "ui/game/widgets/gear/skill_point_line.h"

namespace {

struct Line {
  std::vector<int> reported;
  SkillPointLine view;
  Line(int count, bool zeroAllowed, int level)
      : view(
            count, [this](bool, int value) { reported.push_back(value); }, zeroAllowed, level) {
    view.resize(150, 40);
  }
  // A press and release at x within the line's pip area.
  void tap(double x) { sendTap(&view, pip(x)); }
  // A press near the start and a move to x, still held.
  void dragTo(double x) {
    sendMouse(&view, QEvent::MouseButtonPress, {20, 20});
    sendMouse(&view, QEvent::MouseMove, pip(x));
  }
  static QPointF pip(double x) { return {x + 2, 20}; }  // the pips start after the 2-px padding
  // A key pressed and let go; whether the line took the press.
  bool key(int k) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &release);
    return press.isAccepted();
  }
};

TEST(SkillPointLine, PointerPositionsGiveLevels) {
  EXPECT_EQ(SkillPointLine::indexAt(5), 0);
  EXPECT_EQ(SkillPointLine::indexAt(20), 1);
  EXPECT_EQ(SkillPointLine::indexAt(18 * 2 + 12), 3);  // the middle of pip 2
  EXPECT_EQ(SkillPointLine::indexAt(-10), -1);

  Line zero(5, true, 3);
  zero.tap(5);
  zero.tap(20);
  EXPECT_EQ(zero.reported, (std::vector<int>{0, 1}));
  // Far to the right is the level count, never more.
  zero.dragTo(500);
  EXPECT_EQ(zero.view.shownLevel(), 5);
  EXPECT_TRUE(zero.view.pressed());

  Line one(5, false, 3);
  one.tap(5);
  EXPECT_EQ(one.reported, (std::vector<int>{1}));
}

TEST(SkillPointLine, OnlyAChangedLevelIsReported) {
  Line line(5, true, 2);
  line.tap(30);  // level 2 again
  line.view.applyIndex(-1);
  EXPECT_TRUE(line.reported.empty());
  EXPECT_EQ(line.view.shownLevel(), 2);
  // Nine levels draw seven pips, but levels 8 and 9 are still reached right of the seventh.
  Line nine(9, true, 0);
  nine.tap(18 * 8);
  nine.tap(18 * 9);
  nine.tap(18 * 20);
  EXPECT_EQ(nine.reported, (std::vector<int>{8, 9}));
}

// The keyboard steps the level as a slider's: Right and Up on, Left and Down back, Home the lowest
// and End the highest, reported as a pointer's changes are; at either end a key changes nothing
// and is still taken (the list around must not scroll instead).
TEST(SkillPointLine, KeysStepTheLevelAsASlidersDo) {
  const struct {
    int count;
    bool zeroAllowed;
    int level;
    std::vector<int> keys;
    std::vector<int> reported;
  } cases[] = {
      {5, true, 2, {Qt::Key_Right, Qt::Key_Up, Qt::Key_Right, Qt::Key_Right}, {3, 4, 5}},
      {5, true, 2, {Qt::Key_Left, Qt::Key_Down, Qt::Key_Left}, {1, 0}},
      {5, false, 2, {Qt::Key_Home, Qt::Key_Left, Qt::Key_End, Qt::Key_Up}, {1, 5}},
      {9, true, 0, {Qt::Key_End, Qt::Key_Down, Qt::Key_Home}, {9, 8, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " levels from " << c.level);
    Line line(c.count, c.zeroAllowed, c.level);
    EXPECT_EQ(line.view.focusPolicy(), Qt::TabFocus);
    for (int k : c.keys) EXPECT_TRUE(line.key(k));
    EXPECT_EQ(line.reported, c.reported);
    EXPECT_EQ(line.view.shownLevel(), c.reported.back());
  }
  Line line(5, true, 2);
  EXPECT_FALSE(line.key(Qt::Key_Return));  // left to what holds the line
  EXPECT_TRUE(line.reported.empty());
}

}  // namespace
