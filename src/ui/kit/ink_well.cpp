/*
 * A tappable box: the content widget fills it through a layout, and a transparent Ripple widget
 * lies above it to draw the touch circle. A left press starts the ripple at the pointer, and the
 * matching release lets it fade and runs onTap only when the pointer is still inside. Keyboard
 * activation through KeyActivation runs the same handler. The ripple advances on AnimationTicker
 * callbacks, which stop once they return false.
 */
#include "ui/kit/ink_well.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

#include "ui/kit/animation_ticker.h"
#include "ui/kit/key_activation.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/theme_palette.h"

namespace {
// How long the circle takes to reach its full radius, and how long it fades after the release.
constexpr qint64 kSpreadMs = 300;
constexpr qint64 kFadeMs = 250;
}  // namespace

// Paints above the content, so it is its own transparent top layer.
class InkWell::Ripple : public QWidget {
 public:
  explicit Ripple(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
  }

  void start(QPointF centre) {
    centre_ = centre;
    radius_ = 0;
    alpha_ = 1;
    held_ = true;
    // Each press bumps the generation, so the callback of an earlier press returns false and
    // detaches.
    const int generation = ++generation_;
    AnimationTicker::attach(this, [this, generation](qint64 ms) {
      if (generation != generation_) return false;
      // The full radius reaches the farthest corner: a press at (20,10) in a 100×40 box gives
      // hypot(80,30) ≈ 85.4.
      const qreal full =
          std::hypot(qMax(centre_.x(), width() - centre_.x()), qMax(centre_.y(), height() - centre_.y()));
      radius_ = full * qMin<qreal>(1.0, static_cast<qreal>(ms) / kSpreadMs);
      if (!held_) {
        // The first tick after the release records its time, and the fade runs kFadeMs from there;
        // returning false at alpha 0 ends the animation.
        if (releasedAt_ < 0) releasedAt_ = ms;
        alpha_ = qMax<qreal>(0.0, 1.0 - static_cast<qreal>(ms - releasedAt_) / kFadeMs);
      }
      update();
      return alpha_ > 0;
    });
    releasedAt_ = -1;
  }

  void release() { held_ = false; }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (alpha_ <= 0 || radius_ <= 0) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(rect());
    p.setPen(Qt::NoPen);
    p.setBrush(kit_detail::withAlpha(palette::inkRipple, static_cast<int>(palette::inkRippleAlpha * alpha_)));
    p.drawEllipse(centre_, radius_, radius_);
  }

 private:
  QPointF centre_;
  qreal radius_ = 0;
  qreal alpha_ = 0;
  bool held_ = false;
  qint64 releasedAt_ = -1;
  int generation_ = 0;
};

InkWell::InkWell(QWidget* content, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), content_(content), onTap_(std::move(onTap)) {
  setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(this);
  kit_detail::flush(layout);
  if (content_) layout->addWidget(content_);
  // Created after the content so it lies above it; it is not in the layout.
  overlay_ = new Ripple(this);
  overlay_->raise();
  setCursor(Qt::PointingHandCursor);
  KeyActivation::enable(this, [this] {
    // A copy, so the handler stays alive even if running it destroys this well.
    auto onTap = onTap_;
    if (onTap) onTap();
  });
}

void InkWell::resizeEvent(QResizeEvent*) {
  // Not managed by the layout, so it is sized by hand to cover the whole box.
  overlay_->setGeometry(rect());
  overlay_->raise();
}

void InkWell::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressed_ = true;
  // With the ripple off, the press is still tracked so the tap works.
  if (ripple_) overlay_->start(event->position());
  event->accept();
}

void InkWell::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return QWidget::mouseReleaseEvent(event);
  pressed_ = false;
  overlay_->release();
  event->accept();
  // A release outside the box runs no tap, but the ripple still fades.
  if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

#include "moc_ink_well.cpp"
