/*
 * Wraps a child in a box that animates the child's painted scale down on a left-button press and
 * back on release, then runs the tap handler if the release falls inside the box. A
 * QVariantAnimation drives setScale, which stores scale_ and asks ScaleEffect to repaint; the
 * effect reads scale_ through its pointer to the box.
 */
#include "ui/kit/tap_zoom.h"

#include <QtCore/QVariantAnimation>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsEffect>
#include <QtWidgets/QVBoxLayout>

#include "ui/kit/key_activation.h"
#include "ui/kit/kit_helpers.h"

// Paints the child's rendering scaled about its centre.
class TapZoom::ScaleEffect : public QGraphicsEffect {
 public:
  explicit ScaleEffect(TapZoom* box) : box_(box) {}

 protected:
  void draw(QPainter* painter) override {
    const qreal s = box_->scale_;
    // At full scale the child is painted untouched, which skips the round trip through a pixmap.
    if (qFuzzyCompare(s, 1.0)) return drawSource(painter);
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    // The pixmap is in device pixels. Dividing by its ratio gives the logical size, so the centre
    // and the target rectangle match the child's layout.
    const QSizeF size = QSizeF(pixmap.size()) / pixmap.devicePixelRatio();
    const QPointF centre = QPointF(offset) + QPointF(size.width() / 2, size.height() / 2);
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->translate(centre);
    painter->scale(s, s);
    painter->translate(-centre);
    painter->drawPixmap(QRectF(offset, size), pixmap, QRectF(pixmap.rect()));
    painter->restore();
  }

 private:
  TapZoom* box_;
};

namespace {

// The standard "fast out, slow in" curve: cubic (0.4, 0) (0.2, 1).
QEasingCurve fastOutSlowIn() {
  QEasingCurve curve(QEasingCurve::BezierSpline);
  curve.addCubicBezierSegment(QPointF(0.4, 0.0), QPointF(0.2, 1.0), QPointF(1.0, 1.0));
  return curve;
}

}  // namespace

TapZoom::TapZoom(QWidget* child, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), child_(child), onTap_(std::move(onTap)) {
  setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(this);
  kit_detail::flush(layout);
  layout->addWidget(child_);
  effect_ = new ScaleEffect(this);
  child_->setGraphicsEffect(effect_);
  animation_ = new QVariantAnimation(this);
  connect(animation_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& v) { setScale(v.toReal()); });
  KeyActivation::enable(this, [this] {
    // Calling a copy keeps the handler alive even if the call destroys this box along with its
    // onTap_.
    auto onTap = onTap_;  // the handler may rebuild the page and delete this row
    if (onTap) onTap();
  });
}

void TapZoom::setScale(qreal scale) {
  if (qFuzzyCompare(scale, scale_)) return;
  scale_ = scale;
  effect_->update();
}

void TapZoom::animateTo(qreal target, int durationMs, bool pressing) {
  animation_->stop();
  // Starting from the current scale lets a release during the press animation turn back smoothly
  // from wherever it had reached.
  animation_->setStartValue(scale_);
  animation_->setEndValue(target);
  animation_->setDuration(durationMs);
  // Pressing decelerates into the small size; releasing is the standard fast-out-slow-in.
  animation_->setEasingCurve(pressing ? QEasingCurve(QEasingCurve::OutQuad) : fastOutSlowIn());
  animation_->start();
}

void TapZoom::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressed_ = true;
  animateTo(kPressedScale, kPressMs, true);
  event->accept();
}

void TapZoom::mouseReleaseEvent(QMouseEvent* event) {
  // A release with no press on this box, such as one from a press that began elsewhere, is passed
  // on unhandled.
  if (event->button() != Qt::LeftButton || !pressed_) return QWidget::mouseReleaseEvent(event);
  pressed_ = false;
  animateTo(1.0, kReleaseMs, false);
  event->accept();
  // A release outside the box only restores the size; the handler runs only for a release inside.
  if (rect().contains(event->position().toPoint()) && onTap_) {
    auto onTap = onTap_;  // the handler may rebuild the page and delete this row
    onTap();
  }
}

void TapZoom::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Hiding in the middle of a press would otherwise leave the child painted small with no release
  // to follow. This reset makes it reappear at full size.
  pressed_ = false;
  animation_->stop();
  setScale(1.0);
}

#include "moc_tap_zoom.cpp"
