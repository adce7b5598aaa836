// Line layout and glyph outlines shared by the kit's text views.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPainterPath>

class QBrush;
class QImage;
class QPainter;
class QRect;

// Horizontal placement of lines inside the text box ("start" is the left in left-to-right text).
enum class TextAlign { start, end, center, left, right };

struct TextBlock {
  QPainterPath glyphs;  // every glyph outline, positioned
  QSizeF size;          // the laid-out lines: widest line by their total height
  int lineCount = 0;
  bool truncated = false;  // lines beyond the limit were dropped, or a line was shortened
  QStringList lines;       // the text each line shows ("…" ends a shortened one)
};

// The ellipsis that ends a text that does not fit its room.
inline constexpr QChar kEllipsis = QChar(0x2026);

// Lays `text` out in lines at most `width` wide (no limit when width < 0 or when `wrap` is off),
// keeping at most `maxLines` (0: no limit), each line placed by `align` within `width` (or the
// widest line when width is unbounded). Lines break between words only: a word wider than the
// width makes its line wider. Without `outlines` the glyph outlines are left empty: measuring
// needs only the lines, and the outlines are by far the costliest part.
TextBlock layoutTextBlock(const QString& text, const QFont& font, qreal width, bool wrap, int maxLines,
                          TextAlign align, bool outlines = true);

// The kit's one rule for a text in a room that may be too small for it, used by every text view:
// the text wraps between words within the room's width (`wrap` on) or keeps one line per
// paragraph, and keeps at most `maxLines` lines (0: no limit) and as many as the room's height
// holds (at least one; a line stays while its part above the baseline fits). Whatever does not
// fit ends in "…": a line wider than the room is shortened to it, and so is the last line kept
// when lines are left out. A figure is never shortened: a line that is a figure stays whole
// (layouts give it its room, see figureMinimumWidth), and a line that ends in one gives up its
// words before it instead ("Attack B… 3"). Lines are placed by `align` within the room's width
// when wrapping, else within the widest line. A room of negative width or height sets no limit
// that way.
TextBlock fitTextBlock(const QString& text, const QFont& font, QSizeF room, bool wrap, int maxLines,
                       TextAlign align, bool outlines = true);

// Whether `text` wraps into at most `maxLines` lines (0: any number) none wider than `width`,
// breaking where layoutTextBlock breaks: between words, and between the characters of Chinese and
// Japanese text.
bool wrapsWithin(const QString& text, const QFont& font, qreal width, int maxLines);
// The narrowest whole width within which `text` wraps so: a view at least this wide shows it whole.
int leastWrapWidth(const QString& text, const QFont& font, int maxLines);

// Whether `text` is a figure: it has a digit, and besides digits only the signs and blanks figures
// are written with ("245", "-3", "+12%", "200 (220)", "x3", "1/2", "【2】", "1.5").
bool isFigureText(QStringView text);
// Where the figure that ends `text` after a blank starts ("Attack Boost 3": at the "3"; "Attack
// 200 (220)": at the "200"), or -1 when the text does not end in one or is a figure as a whole.
qsizetype trailingFigureAt(QStringView text);
// The narrowest room `text` shows in on one line with its figure whole: the whole width of a
// figure, that of "… " and the figure for a text ending in one, 0 for any other text.
int figureMinimumWidth(const QString& text, const QFont& font);

// Fills a text's glyph outlines (a TextBlock's) with `brush`. The kit's text views fill their
// glyphs here and nowhere else, so that a paint device can tell text from shapes: while the fill
// is under way, glyphsBeingFilled() is true on the painting thread (the readability check measures
// every text painted so against what lies under it).
void fillGlyphs(QPainter& painter, const QPainterPath& glyphs, const QBrush& brush);
bool glyphsBeingFilled();

// What an outlined text's finished picture shows: the text's glyphs filled in `fill` over an
// outline of `outline` `outlineWidth` wide (none when the width is 0).
struct OutlinedInk {
  QString text;
  QColor fill;
  QColor outline;
  qreal outlineWidth = 0;
};
// Draws an outlined text's finished picture with its top-left corner at `at`. The kit's outlined
// texts draw their pictures here and nowhere else, so that a paint device can tell them from other
// pictures: while the picture is drawn, outlinedPictureBeingDrawn() gives its inks on the painting
// thread (null at any other time).
void drawOutlinedPicture(QPainter& painter, const QPointF& at, const QImage& picture, const OutlinedInk& ink);
const OutlinedInk* outlinedPictureBeingDrawn();

// The size of `text` on one line in `font`, in whole pixels.
QSize measureTextLine(const QString& text, const QFont& font);
// Fills `text` on one line in `font` and `colour`, placed by `alignment` in `room`; a text wider
// than the room ends in "…", figures kept whole (for views that draw short texts among other
// things).
void paintTextLine(QPainter& painter, const QString& text, const QFont& font, const QColor& colour,
                   const QRect& room, Qt::Alignment alignment);
