// A box that lays its child out at the child's own (nominal) size and paints it scaled to fit:
// down only, or down and up. Pointer presses, moves and releases reach the child's views at the
// matching unscaled position.
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class FitBox : public QWidget {
  Q_OBJECT

 public:
  enum class Mode { scaleDown, contain };

  explicit FitBox(QWidget* child, Mode mode = Mode::scaleDown, Qt::Alignment alignment = Qt::AlignCenter,
                  QWidget* parent = nullptr);

  QWidget* child() const { return child_; }
  qreal scale() const { return scale_; }
  // The child's nominal size (its size hint, at least its minimum).
  QSize nominalSize() const;

  QSize sizeHint() const override { return nominalSize(); }
  QSize minimumSizeHint() const override { return {0, 0}; }

  // While on (on the painting thread), a scaled box draws its child through the painter it is
  // given, scaled, rather than through a picture of the child. A paint device that measures what is
  // painted over what (the readability check) turns it on while it renders, so that it meets the
  // child's texts where the box shows them, over what lies under them.
  static void setDrawingThroughPainter(bool on);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class ScaleEffect;
  void place();
  bool forwardMouse(QEvent* event);

  QWidget* child_;
  // Holds the child and carries the scaling effect. It spans at least the box, so everything the
  // effect paints lies inside its visible area.
  QWidget* holder_;
  ScaleEffect* effect_;
  Mode mode_;
  Qt::Alignment alignment_;
  qreal scale_ = 1;
  QPointF offset_;
  bool scaled_ = false;
  bool forwarding_ = false;  // a forwarded event that nobody took comes back up here
  QPointer<QWidget> grabbed_;
};
