// The build card's outlined texts: the outline does not close the gaps between words, at the
// card's text sizes and at the scales the card is exported at, and a text too wide for its room
// gives up the room kept for the outline before its words run together.
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include "ui/game/widgets/build_card/card_text.h"

namespace {

using build_card::CardTextStyle;

// Whether no row of column `x` is inked (antialiasing's faintest fringe aside).
bool clearColumn(const QImage& image, int x) {
  for (int y = 0; y < image.height(); ++y) {
    if (qAlpha(image.pixel(x, y)) > 24) return false;
  }
  return true;
}

// The last inked column, or -1.
int inkRight(const QImage& image) {
  for (int x = image.width() - 1; x >= 0; --x) {
    if (!clearColumn(image, x)) return x;
  }
  return -1;
}

// `text` painted left-aligned in `box` (card units) through a painter scaled by `scale`, on a
// clear picture.
QImage painted(const QString& text, const CardTextStyle& style, qreal scale, const QRectF& box) {
  QImage image(qCeil((box.right() + 8) * scale), qCeil((box.bottom() + 8) * scale),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.scale(scale, scale);
  build_card::paintCardText(p, box, text, style);
  return image;
}

// Every space of `text` painted in `box` is followed by background: the column after the ink of
// the words before it (painted alone, they lie where they lie in the whole text) is clear.
void expectGapsBetweenWords(const QString& text, const CardTextStyle& style, qreal scale, const QRectF& box) {
  const QImage whole = painted(text, style, scale, box);
  for (qsizetype at = text.indexOf(' '); at > 0; at = text.indexOf(' ', at + 1)) {
    const int end = inkRight(painted(text.left(at), style, scale, box));
    ASSERT_GT(end, 0);
    EXPECT_TRUE(clearColumn(whole, end + 1)) << "after \"" << text.left(at).toStdString() << "\"";
  }
}

// The runs of clear columns between the first and the last inked one.
int clearRuns(const QImage& image) {
  int first = 0;
  while (first < image.width() && clearColumn(image, first)) ++first;
  const int last = inkRight(image);
  int runs = 0;
  for (int x = first; x < last; ++x) runs += clearColumn(image, x) && !clearColumn(image, x - 1);
  return runs;
}

CardTextStyle style(qreal size, int weight, qreal stroke) {
  CardTextStyle s;
  s.size = size;
  s.weight = weight;
  s.strokeWidth = stroke;
  return s;
}

TEST(CardText, TheOutlineLeavesTheGapsBetweenWords) {
  // The build's name, a skill line and a tile's line, as the card draws them, exported at 960,
  // 1280 and 1920 pixels wide (the card's own units are those of the 1280 picture).
  const struct {
    const char* text;
    CardTextStyle style;
  } cases[] = {
      {"Six skill hunt", style(24, 700, 6)},
      {"Wedumin Wuseren 4", style(13, 400, 4)},
      {"Wedumin Wuseren 4", style(12, 400, 3)},
      {"Maipeazoux Raibru 1", style(9, 400, 2.25)},
  };
  for (const auto& c : cases) {
    for (const qreal scale : {0.75, 1.0, 1.5}) {
      SCOPED_TRACE(testing::Message() << c.text << " at " << c.style.size << " scaled " << scale);
      expectGapsBetweenWords(c.text, c.style, scale, QRectF(4, 4, 400, 40));
    }
  }
}

TEST(CardText, ATextTooWideForItsRoomKeepsItsWordsApart) {
  // A tile's line at the least size in a room narrower than the text with the outline's room and
  // wider than the plain text: the letters give up theirs and the words keep their gaps.
  CardTextStyle line = style(9, 400, 2.25);
  const QString text = QStringLiteral("Wedumin Wuseren 4");
  CardTextStyle plain = line;
  plain.strokeWidth = 0;
  const qreal room = (build_card::cardTextWidth(text, plain) + build_card::cardTextWidth(text, line)) / 2;
  ASSERT_LT(room, build_card::cardTextWidth(text, line));
  for (const qreal scale : {1.0, 1.5}) {
    SCOPED_TRACE(scale);
    // Its letters' outlines meet: background shows only between the words.
    EXPECT_EQ(clearRuns(painted(text, line, scale, QRectF(4, 4, room, 20))), 2);
  }
}

}  // namespace
