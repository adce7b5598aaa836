// Text drawn twice: an outline of a given colour and width, and the text itself on top.
#pragma once

#include <QtGui/QColor>

class QPainter;
#include <QtWidgets/QWidget>

#include <optional>
#include <utility>

#include "ui/kit/text_paint.h"
#include "ui/kit/text_style.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"

class OutlinedText : public QWidget {
  Q_OBJECT

 public:
  struct Options {
    Qt::Alignment alignment = Qt::AlignCenter;  // where the text block sits in the view
    int maxLines = 1;                           // 0: no limit
    QColor strokeColor = palette::outlineLight;
    qreal strokeWidth = tok::outline;
    TextStyle style;  // over the theme's default text
    TextAlign textAlign = TextAlign::start;
  };

  OutlinedText(const QString& text, const Options& options, QWidget* parent = nullptr);

  const QString& text() const { return text_; }
  const Options& options() const { return options_; }
  QFont font() const { return font_; }
  QColor fillColor() const { return fill_; }
  // The text as it is drawn at the view's size: ending in "…" where it does not fit.
  QString shownText() const;

  // Drops the finished pictures every outlined text shares (the next paint of each draws anew).
  static void forgetSharedPictures();

  // For views that paint texts among other things: the font and fill colour `options` give over
  // the theme's default text, the size hint of `text` in them, and `text` painted as a view of
  // `rect` paints it (aligned in it, cut at its edges, from the shared finished pictures).
  // `layout`, when given, is the text's block at the width the view wraps it (none: one line).
  static std::pair<QFont, QColor> resolve(const Options& options);
  static QSize measure(const QString& text, const Options& options, const QFont& font);
  static void paint(QPainter& painter, const QRect& rect, const QString& text, const Options& options,
                    const QFont& font, const QColor& fill, const TextBlock* layout = nullptr);

  // Glyphs already laid out (in the painter's coordinates) filled with `fill` over their outline
  // of `strokeWidth`, drawn at the painter's device resolution and scale: what stroking the path
  // with a round pen and filling it shows, at a fraction of the cost. Not shared with other views.
  // `text`, when given, is what the glyphs spell (for a paint device that reports texts).
  static void paintGlyphs(QPainter& painter, const QPainterPath& glyphs, qreal strokeWidth,
                          const QColor& stroke, const QColor& fill, const QString& text = {});

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return options_.maxLines != 1; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  Options options_;
  QFont font_;
  QColor fill_;
  // Measurements and the layout, made on first need (text and font are fixed).
  mutable std::optional<QSize> hint_;
  mutable std::optional<int> minimumWidth_;
  mutable std::pair<int, int> heightFor_{-2, 0};
  std::optional<TextBlock> painted_;
  QSize paintedSize_;
};
