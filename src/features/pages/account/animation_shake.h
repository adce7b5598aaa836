// A view that shakes its child sideways: a rejected submit button.
//
// A shake is four sweeps of 30 ms (out to 5 px, back, out, back); it restarts whenever
// `setShake(true)` is called again (a rebuild while the flag is still set), and runs `onEnd`
// when the last sweep ends. The child keeps still otherwise.
#pragma once

#include <QtCore/QSequentialAnimationGroup>
#include <QtWidgets/QWidget>

#include <functional>

class AnimationShake : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSweepMs = 30;
  static constexpr int kSweeps = 4;
  static constexpr qreal kAmplitude = 5;

  explicit AnimationShake(QWidget* child, std::function<void()> onEnd = {}, QWidget* parent = nullptr);

  // With true, starts the shake from its beginning; with false, nothing changes.
  void setShake(bool shake);
  bool running() const;
  // The child's horizontal offset now.
  qreal offset() const { return offset_; }
  // Sweeps finished since the view was made (tests).
  int sweepsDone() const { return sweepsDone_; }
  QWidget* child() const { return child_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void place();

  QWidget* child_;
  std::function<void()> onEnd_;
  QSequentialAnimationGroup sweeps_;
  qreal offset_ = 0;
  int sweepsDone_ = 0;
};
