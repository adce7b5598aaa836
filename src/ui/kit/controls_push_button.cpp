/*
 * Draws and animates the kit's push buttons. AnimatedPushButton asks a keyframe builder for the
 * look of each enabled and pressed pair. It fades the fill through a QVariantAnimation, and
 * shownDecoration moves the frame colour, width and radius by the same eased progress. A press
 * marks the button pressed, and a release inside the box runs the tap. MainStylePushButton
 * supplies the keyframes for a framed pill in one colour, puts the content and an optional cover
 * into a PushButtonFace, and can wrap the button in a BackButtonOverrider.
 */
#include "ui/kit/controls_push_button.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

#include "ui/kit/back_button_overrider.h"
#include "ui/kit/key_activation.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/theme_palette.h"

namespace {

// The main-style push button: a rounded, framed pill filled with the button's colour.
struct MainButtonStyle {
  QMargins margin{3, 3, 3, 3};  // around the pill
  qreal frameWidth = 2;
  qreal radius = 20;
  int pressedAlpha = 192;  // the fill's alpha while pressed
  int fadeMs = 100;        // to and from the disabled and normal looks
};
constexpr MainButtonStyle kMainButton{};

// Blends each channel linearly, alpha included: t of 0 gives `from`, 1 gives `to` and 0.5 the
// midpoint. t is not clamped.
QColor mixColour(const QColor& from, const QColor& to, qreal t) {
  auto mix = [t](float a, float b) { return a + (b - a) * static_cast<float>(t); };
  return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                          mix(from.blueF(), to.blueF()), mix(from.alphaF(), to.alphaF()));
}

// The stack inside the frame: the content centred within the padding, the cover over the whole box.
class PushButtonFace : public QWidget {
 public:
  // The face has no layout: place() sets the geometry of the content and the cover.
  PushButtonFace(QWidget* content, QWidget* cover, QMargins padding)
      : content_(content), cover_(cover), padding_(padding) {
    if (content_) content_->setParent(this);
    if (cover_) cover_->setParent(this);
  }

  QSize sizeHint() const override {
    // Worked example: content 80x20, cover 100x40 and padding 10 on each side give inner max(80,
    // 80) x max(20, 20), grown back to 100x40.
    QSize inner = content_ ? content_->sizeHint().expandedTo({0, 0}) : QSize(0, 0);
    if (cover_)
      inner = inner.expandedTo(cover_->sizeHint() -
                               QSize(padding_.left() + padding_.right(), padding_.top() + padding_.bottom()));
    return inner.grownBy(padding_);
  }
  // The minimum is the padding alone, so a layout may shrink the content to nothing.
  QSize minimumSizeHint() const override { return QSize(0, 0).grownBy(padding_); }

 protected:
  bool event(QEvent* event) override {
    // A child's size hint change arrives as LayoutRequest. updateGeometry passes it up to the
    // face's parent, and place re-lays the children at once.
    if (event->type() == QEvent::LayoutRequest) {
      updateGeometry();
      place();
    }
    return QWidget::event(event);
  }
  void resizeEvent(QResizeEvent*) override { place(); }

 private:
  void place() {
    const QRect box = rect().marginsRemoved(padding_);
    if (content_) {
      // The content takes its hint, at least its minimum size and at most the box, filling any
      // direction whose policy expands. It is then centred: 60x20 content in a 100x40 box sits 20
      // px in and 10 px down.
      QSize size = content_->sizeHint().expandedTo(content_->minimumSize()).boundedTo(box.size());
      const QSizePolicy policy = content_->sizePolicy();
      if (policy.horizontalPolicy() & QSizePolicy::ExpandFlag) size.setWidth(box.width());
      if (policy.verticalPolicy() & QSizePolicy::ExpandFlag) size.setHeight(box.height());
      size = size.expandedTo({0, 0});
      content_->setGeometry(QRect(box.x() + (box.width() - size.width()) / 2,
                                  box.y() + (box.height() - size.height()) / 2, size.width(), size.height()));
    }
    if (cover_) {
      // The cover spans the whole face, padding included, and is raised so it is drawn above the
      // content.
      cover_->setGeometry(rect());
      cover_->raise();
    }
  }

  QWidget* content_;
  QWidget* cover_;
  QMargins padding_;
};

}  // namespace

AnimatedPushButton::AnimatedPushButton(QWidget* child, std::function<void()> onTap,
                                       KeyframeBuilder keyframeBuilder, bool enabled, QWidget* parent)
    : QWidget(parent),
      child_(child),
      onTap_(std::move(onTap)),
      keyframeBuilder_(std::move(keyframeBuilder)),
      enabled_(enabled) {
  // The child has no layout; resizeEvent and rebuild set its geometry inside the inset.
  if (child_) child_->setParent(this);
  // The first look shows at once: the start and end fill are equal and the duration is 0.
  keyframe_ = keyframeBuilder_(enabled_, pressed_);
  from_ = keyframe_.decoration;
  transition_.setStartValue(keyframe_.decoration.fill);
  transition_.setEndValue(keyframe_.decoration.fill);
  transition_.setDuration(0);
  // The key callback checks enabled_ itself and copies onTap_ before calling it, as the mouse
  // release does.
  KeyActivation::enable(
      this,
      [this] {
        if (!enabled_) return;
        auto onTap = onTap_;  // the tap may delete this button
        if (onTap) onTap();
      },
      qRound(keyframe_.decoration.radius));
  // Each animation step repaints the button.
  connect(&transition_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void AnimatedPushButton::setButtonEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // Changing the enabled state drops any press in progress, so a button disabled while held does
  // not fire on release, because mouseReleaseEvent requires pressed_.
  pressed_ = false;
  rebuild();
}

void AnimatedPushButton::setPressed(bool pressed) {
  if (pressed == pressed_) return;
  pressed_ = pressed;
  rebuild();
}

void AnimatedPushButton::rebuild() {
  // The look on screen is taken before the keyframe changes, so a change in the middle of a fade
  // starts from where the fade had got to instead of jumping.
  const ButtonDecoration shown = shownDecoration();
  keyframe_ = keyframeBuilder_(enabled_, pressed_);
  transition_.stop();
  from_ = shown;
  transition_.setEasingCurve(keyframe_.curve);
  transition_.setStartValue(shown.fill);
  transition_.setEndValue(keyframe_.decoration.fill);
  transition_.setDuration(std::max(0, keyframe_.durationMs));
  // A change of zero duration shows the new look at once; QVariantAnimation would only reach its
  // end value on the next turn of the event loop.
  if (keyframe_.durationMs > 0 && !(shown == keyframe_.decoration)) transition_.start();
  // The frame width may have changed, which moves the child's inset.
  if (child_) child_->setGeometry(rect().marginsRemoved(inset()));
  update();
}

ButtonDecoration AnimatedPushButton::shownDecoration() const {
  // When no fade is running, shownDecoration returns the target look.
  if (transition_.state() != QAbstractAnimation::Running || transition_.duration() <= 0)
    return keyframe_.decoration;
  // t comes from the keyframe's curve at elapsed / duration; the animation eases the fill by the
  // same curve, so all parts move together. Example: 50 ms into a linear 100 ms fade gives t =
  // 0.5.
  const qreal t = keyframe_.curve.valueForProgress(static_cast<qreal>(transition_.currentTime()) /
                                                   transition_.duration());
  ButtonDecoration d = keyframe_.decoration;
  d.fill = transition_.currentValue().value<QColor>();
  d.frameColor = mixColour(from_.frameColor, keyframe_.decoration.frameColor, t);
  d.frameWidth = from_.frameWidth + (keyframe_.decoration.frameWidth - from_.frameWidth) * t;
  d.radius = from_.radius + (keyframe_.decoration.radius - from_.radius) * t;
  return d;
}

QMargins AnimatedPushButton::inset() const {
  // The frame width is rounded up and added to the margin. The main style's 3 px margin plus a 2
  // px frame gives 5 px on each side.
  const int frame = static_cast<int>(std::ceil(keyframe_.decoration.frameWidth));
  return keyframe_.margin + QMargins(frame, frame, frame, frame);
}

QSize AnimatedPushButton::sizeHint() const {
  // For the main style, a child hint of 90x30 gives 100x40.
  return (child_ ? child_->sizeHint().expandedTo({0, 0}) : QSize(0, 0)).grownBy(inset());
}

QSize AnimatedPushButton::minimumSizeHint() const {
  return (child_ ? child_->minimumSizeHint().expandedTo({0, 0}) : QSize(0, 0)).grownBy(inset());
}

void AnimatedPushButton::resizeEvent(QResizeEvent*) {
  if (child_) child_->setGeometry(rect().marginsRemoved(inset()));
}

void AnimatedPushButton::paintEvent(QPaintEvent*) {
  const ButtonDecoration d = shownDecoration();
  // The pill fills the box inside the margin only; the frame is drawn within it.
  const QRectF box = QRectF(rect()).marginsRemoved(keyframe_.margin.toMarginsF());
  if (box.isEmpty()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The radius is capped at half the shorter side: a 30 px high box with radius 20 draws radius
  // 15, a fully round end.
  const qreal radius = std::min(d.radius, std::min(box.width(), box.height()) / 2);
  QPainterPath outer;
  outer.addRoundedRect(box, radius, radius);
  painter.fillPath(outer, d.fill);
  if (d.frameWidth > 0) {
    // The frame lies inside the box, like the content's inset.
    const qreal half = d.frameWidth / 2;
    // A pen is centred on its line, so the path moves in by half its width to keep the stroke
    // inside. Width 2 on radius 20 gives a line radius of 19.
    const QRectF line = box.adjusted(half, half, -half, -half);
    const qreal lineRadius = std::max<qreal>(0, radius - half);
    painter.setPen(QPen(d.frameColor, d.frameWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(line, lineRadius, lineRadius);
  }
}

void AnimatedPushButton::mousePressEvent(QMouseEvent* event) {
  // The whole box takes the tap; a disabled button swallows it without feedback.
  event->accept();
  // Presses of other buttons are also accepted, but they do not press the button.
  if (!enabled_ || event->button() != Qt::LeftButton) return;
  setPressed(true);
}

void AnimatedPushButton::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  // A release with no matching press, for example after the button was disabled or hidden
  // mid-press, does nothing.
  if (event->button() != Qt::LeftButton || !pressed_) return;
  setPressed(false);
  // The tap runs only if the release is still inside the box, so dragging off before release
  // cancels it.
  if (enabled_ && rect().contains(event->position().toPoint()) && onTap_) {
    auto onTap = onTap_;  // the tap may delete this button
    onTap();
  }
}

void AnimatedPushButton::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  setPressed(false);  // the release will not come to a hidden view: the press is cancelled
  // Once the fade stops, shownDecoration returns the target look straight away.
  transition_.stop();
}

AnimatedPushButtonKeyframe MainStylePushButton::keyframe(const QColor& normalButtonColor, bool enabled,
                                                         bool pressed) {
  // Disabled: glassLight fill with a 100 ms fade. Pressed: the colour at alpha 192 with no fade,
  // so a press shows at once. Normal: the full colour with a 100 ms fade back. The frame always
  // keeps the normal colour.
  const MainButtonStyle& st = kMainButton;
  AnimatedPushButtonKeyframe k;
  k.margin = st.margin;
  k.alignment = QPointF(0, 0);
  k.curve = QEasingCurve(QEasingCurve::Linear);
  k.decoration.frameColor = normalButtonColor;
  k.decoration.frameWidth = st.frameWidth;
  k.decoration.radius = st.radius;
  if (!enabled) {
    k.decoration.fill = palette::glassLight;
    k.durationMs = st.fadeMs;
  } else if (pressed) {
    k.decoration.fill = kit_detail::withAlpha(normalButtonColor, st.pressedAlpha);
    k.durationMs = 0;
  } else {
    k.decoration.fill = normalButtonColor;
    k.durationMs = st.fadeMs;
  }

  return k;
}

MainStylePushButton::MainStylePushButton(std::function<void()> onPressed, QWidget* child,
                                         const Options& options, QWidget* parent)
    : QWidget(parent), content_(child), cover_(options.cover) {
  const QColor normal = options.normalButtonColor;
  auto* face = new PushButtonFace(child, options.cover, options.padding);
  // The keyframe lambda captures the colour by value, so it does not depend on `options` after
  // construction.
  button_ = new AnimatedPushButton(
      face, onPressed, [normal](bool enabled, bool pressed) { return keyframe(normal, enabled, pressed); },
      options.enabled);
  QWidget* top = button_;
  if (options.androidBack) {
    // With androidBack, the button sits inside a BackButtonOverrider that calls the same
    // onPressed, and the overrider is what goes into the layout.
    backClaim_ = new BackButtonOverrider(button_, [onPressed] {
      if (onPressed) onPressed();
      return false;
    });
    top = backClaim_;
  }
  auto* layout = new QVBoxLayout(this);
  kit_detail::flush(layout);
  layout->addWidget(top);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void MainStylePushButton::setButtonEnabled(bool enabled) {
  // Only the enabled state is forwarded; the face and the keyframe builder stay as built.
  button_->setButtonEnabled(enabled);
}

#include "moc_controls_push_button.cpp"
