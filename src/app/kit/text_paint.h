// Line layout and glyph outlines shared by the kit's text views.
#pragma once

#include <QtCore/QString>
#include <QtGui/QFont>
#include <QtGui/QPainterPath>

class QColor;
class QPainter;
class QRect;

// Horizontal placement of lines inside the text box ("start" is the left in left-to-right text).
enum class TextAlign { start, end, center, left, right };

struct TextBlock {
  QPainterPath glyphs;  // every glyph outline, positioned
  QSizeF size;          // the laid-out lines: widest line by their total height
  int lineCount = 0;
  bool truncated = false;  // lines beyond the limit were dropped
};

// Lays `text` out in lines at most `width` wide (no limit when width < 0 or when `wrap` is off),
// keeping at most `maxLines` (0: no limit), each line placed by `align` within `width` (or the
// widest line when width is unbounded). Without `outlines` the glyph outlines are left empty:
// measuring needs only the lines, and the outlines are by far the costliest part.
TextBlock layoutTextBlock(const QString& text, const QFont& font, qreal width, bool wrap, int maxLines,
                          TextAlign align, bool outlines = true);

// The size of `text` on one line in `font`, in whole pixels.
QSize measureTextLine(const QString& text, const QFont& font);
// Fills `text` on one line in `font` and `colour`, placed by `alignment` in `room` and cut at its
// edges (for views that draw short texts among other things).
void paintTextLine(QPainter& painter, const QString& text, const QFont& font, const QColor& colour,
                   const QRect& room, Qt::Alignment alignment);
