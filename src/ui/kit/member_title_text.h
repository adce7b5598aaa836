// The two copies of a member's title: the outline below, drawn as a stroke, and the text above,
// drawn through a shimmer (a lighter band sweeping across the glyphs from left to right, while the
// user is active; see AnimationTicker). Both shrink like any auto-sizing text, so the copies stay on top of
// each other.
#pragma once

#include "ui/kit/auto_size_text.h"

class MemberTitleText : public AutoSizeText {
  Q_OBJECT

 public:
  enum class Paint { outline, shimmer };

  static constexpr qint64 kSweepMs = 2500;

  // `strokeColor` and `strokeWidth` are used by the outline copy only.
  MemberTitleText(const QString& text, const Options& options, Paint paint, const QColor& strokeColor = {},
                  qreal strokeWidth = 0, QWidget* parent = nullptr);

  Paint paintKind() const { return paint_; }
  // Where the band is in its sweep, 0 to 1 (0: just left of the text).
  qreal sweep() const { return sweep_; }
  void setSweep(qreal sweep);

 protected:
  void paintGlyphs(QPainter& painter, const QPainterPath& glyphs, const QRectF& block) override;

 private:
  Paint paint_;
  QColor strokeColor_;
  qreal strokeWidth_;
  qreal sweep_ = 0;
};
