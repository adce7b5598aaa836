// A tappable view that shrinks a little while pressed: down to 93 % in 20 ms on press, back to
// full size in 120 ms on release. A press released inside the box runs the handler. The child is
// laid out at full size; only its painting is scaled, about its centre.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>

class QVariantAnimation;

class TapZoom : public QWidget {
  Q_OBJECT

 public:
  static constexpr qreal kPressedScale = 0.93;
  static constexpr int kPressMs = 20;
  static constexpr int kReleaseMs = 120;

  TapZoom(QWidget* child, std::function<void()> onTap, QWidget* parent = nullptr);

  QWidget* child() const { return child_; }
  // The scale the child is painted at now.
  qreal scale() const { return scale_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  class ScaleEffect;
  void animateTo(qreal target, int durationMs, bool pressing);
  void setScale(qreal scale);

  QWidget* child_;
  ScaleEffect* effect_;
  QVariantAnimation* animation_;
  std::function<void()> onTap_;
  qreal scale_ = 1;
  bool pressed_ = false;
};
