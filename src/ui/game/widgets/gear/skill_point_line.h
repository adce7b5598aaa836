// The editable level line of a skill: a row of pips, the way the game shows skill points. The user
// taps or drags along it to choose a level; while the finger is down a bubble can tell what the
// level under it does.
//
// The owner keeps the level: a change is reported through the callback (true, new level), and
// the owner builds the line again with that level. A line whose owner does not follow shows the
// owner's level again at its next build. Pointer x maps to level floor((x + 9) / 18), so x below
// 9 is level 0 and the middle of pip k is level k + 1; at most seven pips are drawn, while higher
// levels are still reached right of the seventh.
//
// The keyboard sets a level as a slider's: the line is a Tab stop (a click does not take the focus,
// as the kit's taps do), Right and Up choose the next level, Left and Down the one before, Home the
// lowest and End the highest, each reported as a pointer's change is.
#pragma once

#include <QtCore/QPointF>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

#include <cmath>
#include <functional>
#include <optional>

#include "base/flow/flow_state.h"

class AnchoredOverlay;

class SkillPointLine : public QWidget {
  Q_OBJECT

 public:
  // Called with (true, the new level) when the user sets a level other than the shown one.
  using ChangeCallback = std::function<void(bool changed, int data)>;
  // The bubble's content for a level index (level − 1).
  using BubbleCallback = std::function<QWidget*(int levelIndex)>;

  struct Options {
    // The bubble's point (as a fraction of its size) placed at the bubble position.
    QPointF bubbleAnchor{-0.2, -1.0};
    // No callback, no bubble.
    BubbleCallback bubbleCallback;
  };

  SkillPointLine(int levelCount, ChangeCallback onChanged, bool zeroAllowed, int level, Options options,
                 QWidget* parent = nullptr);
  SkillPointLine(int levelCount, ChangeCallback onChanged, bool zeroAllowed, int level,
                 QWidget* parent = nullptr)
      : SkillPointLine(levelCount, std::move(onChanged), zeroAllowed, level, Options{}, parent) {}

  static constexpr int kPipStep = 18;
  static constexpr int kMaxPips = 7;
  // A press held this long without moving along the line is a long press: its end applies nothing.
  static constexpr int kLongPressMs = 500;
  // The level index under a pointer at x within the line.
  static int indexAt(double x) { return static_cast<int>(std::floor((x + 9) / kPipStep)); }
  // The level a pointer at x chooses on a line of `levelCount` levels whose lowest is 0 or 1 (as
  // `zeroAllowed`): the index clamped to them; none left of the line (a negative index).
  static std::optional<int> levelAt(double x, int levelCount, bool zeroAllowed);

  int shownLevel() const { return shown_; }
  int levelCount() const { return levelCount_; }
  bool pressed() const { return pressing_.value; }
  // Whether the press under way has become a long press.
  bool longPressed() const { return longPressed_; }
  // What a pointer at x does: clamps to the allowed levels and reports a changed level. A
  // negative index changes nothing.
  void applyIndex(int index);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void setPressing(bool on);
  double lineX(double x) const;
  static std::optional<int> levelOfIndex(int index, int levelCount, int lowest);

  int levelCount_;
  ChangeCallback onChanged_;
  int lowest_;
  int shown_;
  Options options_;
  FlowBool pressing_;
  AnchoredOverlay* bubble_ = nullptr;
  QTimer longPress_;
  bool longPressed_ = false;
};
