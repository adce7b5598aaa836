// The framed push button of the kit and the animated press feedback under it.
//
// `AnimatedPushButton` asks its keyframe builder for a look at every change of (enabled, pressed)
// and animates its fill and frame from the look it shows to the new one over the keyframe's
// duration. `MainStylePushButton` is the framed, rounded button every dialog and page uses: a
// press makes the fill partly transparent at once, the release restores it over 100 ms.
#pragma once

#include <QtCore/QEasingCurve>
#include <QtCore/QMargins>
#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtCore/QVariantAnimation>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>

#include "ui/kit/theme_palette.h"

class BackButtonOverrider;

struct ButtonDecoration {
  QColor fill;
  QColor frameColor;
  qreal frameWidth = 0;
  qreal radius = 0;  // circular corners, reduced to half the shorter side when larger

  bool operator==(const ButtonDecoration&) const = default;
};

struct AnimatedPushButtonKeyframe {
  QMargins margin;
  QPointF alignment{0, 0};  // fractional offset of the container in the button: top-left
  QEasingCurve curve{QEasingCurve::Linear};
  int durationMs = 0;
  ButtonDecoration decoration;
};

class AnimatedPushButton : public QWidget {
  Q_OBJECT

 public:
  using KeyframeBuilder = std::function<AnimatedPushButtonKeyframe(bool enabled, bool pressed)>;

  AnimatedPushButton(QWidget* child, std::function<void()> onTap, KeyframeBuilder keyframeBuilder,
                     bool enabled = true, QWidget* parent = nullptr);

  void setButtonEnabled(bool enabled);
  bool buttonEnabled() const { return enabled_; }
  bool pressed() const { return pressed_; }
  QWidget* child() const { return child_; }

  // The keyframe of the current (enabled, pressed) state.
  const AnimatedPushButtonKeyframe& keyframe() const { return keyframe_; }
  // The decoration painted now: the keyframe's, or a step of the change towards it.
  ButtonDecoration shownDecoration() const;
  // The running (or last) change of the fill colour.
  const QVariantAnimation& transition() const { return transition_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void setPressed(bool pressed);
  void rebuild();
  QMargins inset() const;

  QPointer<QWidget> child_;
  std::function<void()> onTap_;
  KeyframeBuilder keyframeBuilder_;
  bool enabled_;
  bool pressed_ = false;
  AnimatedPushButtonKeyframe keyframe_;
  ButtonDecoration from_;  // where the running change started
  QVariantAnimation transition_;
};

class MainStylePushButton : public QWidget {
  Q_OBJECT

 public:
  struct Options {
    bool androidBack = false;  // also claims the back action while shown
    QWidget* cover = nullptr;  // laid over the content, same box
    bool enabled = true;
    QColor normalButtonColor = palette::textOnDark;
    QMargins padding{15, 2, 15, 2};
  };

  MainStylePushButton(std::function<void()> onPressed, QWidget* child, const Options& options,
                      QWidget* parent = nullptr);
  MainStylePushButton(std::function<void()> onPressed, QWidget* child, QWidget* parent = nullptr)
      : MainStylePushButton(std::move(onPressed), child, Options{}, parent) {}

  // The look for each state: margin 3, frame 2, corner radius 20; disabled white at alpha 128,
  // pressed the colour at alpha 192 at once, released the colour over 100 ms.
  static AnimatedPushButtonKeyframe keyframe(const QColor& normalButtonColor, bool enabled, bool pressed);

  void setButtonEnabled(bool enabled);
  AnimatedPushButton* button() const { return button_; }
  QWidget* content() const { return content_; }
  QWidget* cover() const { return cover_; }
  // The back claim of an `androidBack` button, else none.
  BackButtonOverrider* backClaim() const { return backClaim_; }

 private:
  AnimatedPushButton* button_ = nullptr;
  QWidget* content_;
  QWidget* cover_;
  BackButtonOverrider* backClaim_ = nullptr;
};
