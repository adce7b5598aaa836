// A view that shows a small bubble with a text above itself while it is pressed.
//
// Pressing anywhere in its box (its transparent parts too, and through children that take the
// press themselves) shows the bubble; a release starts a one-shot timer that hides it; a press
// that turns into a drag, or ends another way, hides it at once. Timers are never cancelled: a
// new press during a running timer shows the bubble again, and the earlier timer still hides it.
#pragma once

#include <QtCore/QMargins>
#include <QtCore/QPointF>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include "base/flow/flow_state.h"
#include "ui/kit/anchored_overlay.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"

class DecoratedBox;

// The dark translucent box of tooltips and of the bubbles gauges show while pressed.
struct BubbleStyle {
  QColor fill = palette::bubbleFill;
  QColor border = palette::bubbleBorder;
  QColor text = palette::textOnDark;  // a plain text bubble's text
  qreal borderWidth = tok::thinLine;
  qreal radius = tok::corner;
  QMargins padding{10, 3, 10, 3};  // around the content
  int textPx = tok::textBody;      // a plain text bubble's text size
};

namespace st {
inline const BubbleStyle tooltip{};
}  // namespace st

class PressTooltip : public QWidget {
  Q_OBJECT

 public:
  PressTooltip(QWidget* child, const QString& text, const TooltipOptions& options, QWidget* parent = nullptr);
  ~PressTooltip() override;

  // Whether the bubble is wanted now (it appears in the overlay layer on the next turn).
  bool shown() const { return shown_; }
  AnchoredOverlay* overlay() const { return overlay_; }
  // The bubble in the overlay layer while it is there, else null.
  QWidget* bubble() const;

  // The bubble alone, as the overlay shows it; the options' colours, when given, replace the
  // style's.
  static QWidget* buildBubble(const QString& text, const TooltipOptions& options,
                              const BubbleStyle& style = st::tooltip);
  // A bubble of `style` around `content` (taken): its fill, border and corners, its padding inside.
  static DecoratedBox* frameBubble(QWidget* content, const BubbleStyle& style);
  // What an anchored overlay shows for the tooltip: the bubble above the anchor's centre (for
  // views that show tooltips for parts of themselves).
  static AnchoredOverlay::OverlayBuilder bubbleBuilder(const QString& text, const TooltipOptions& options);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void watch(QObject* object);
  void handlePointer(QEvent* event);
  void setShown(bool shown);

  AnchoredOverlay* overlay_;
  TooltipOptions options_;
  FlowVoid changed_;
  FlowSubscription subscription_;
  bool shown_ = false;
  bool down_ = false;  // a press of this view is in progress
  QPointF downAt_;     // where it began, in global coordinates
};
