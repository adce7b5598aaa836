// Text that scales its font down in 1-pixel steps until it fits its box, never below a minimum;
// it wraps at word boundaries and stops at its line limit, when one is given.
#pragma once

#include <QtWidgets/QWidget>

class QPainter;
class QPainterPath;

#include "ui/kit/text_paint.h"
#include "ui/kit/text_style.h"

class AutoSizeText : public QWidget {
  Q_OBJECT

 public:
  struct Options {
    TextStyle style;  // over the theme's default text
    qreal minFontSize = 12;
    int maxLines = 0;  // 0: no limit
    TextAlign textAlign = TextAlign::start;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;  // the text block in the view
    bool wrapWords = true;
  };

  AutoSizeText(const QString& text, const Options& options, QWidget* parent = nullptr);

  const QString& text() const { return text_; }
  // Shows another text in the same style.
  void setText(const QString& text);
  const Options& options() const { return options_; }
  QColor color() const { return color_; }
  // The text's font at its style's size (the view draws it at the fitted size).
  QFont textFont() const { return font_; }
  // The pixel size the text is drawn with in a box of `size` (the current one by default).
  int fittedPixelSize(const QSize& size) const;
  int fittedPixelSize() const { return fittedPixelSize(this->size()); }
  // The text as it is drawn in a box of `size`: at the fitted size, and ending in "…" where even
  // the minimum size does not fit (the kit's rule, fitTextBlock).
  TextBlock shownBlock(const QSize& size, bool outlines = true) const;
  QString shownText() const { return shownBlock(size(), false).lines.join(QLatin1Char('\n')); }
  int startPixelSize() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return options_.maxLines != 1; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Paints the laid-out glyphs; `block` is the text block in the painter's coordinates. Fills
  // them with the style's colour.
  virtual void paintGlyphs(QPainter& painter, const QPainterPath& glyphs, const QRectF& block);

 private:
  // `outlines` off: the lines only, for measuring.
  TextBlock layoutAt(int pixelSize, qreal width, bool outlines = true) const;
  QString text_;
  Options options_;
  QFont font_;
  QColor color_;
};
