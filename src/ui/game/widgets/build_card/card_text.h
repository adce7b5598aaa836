// One line of the card's texts: filled, optionally over a stroked copy of itself (the kit's
// outlined text, its letters and words set apart by the outline's width so that the outline does
// not close the gaps between them), shrunk to fit its box down to a smallest size and then cut with
// an ellipsis. A shrunk text's outline shrinks with it.
#pragma once

#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QColor>

#include "ui/kit/theme_palette.h"

class QPainter;

namespace build_card {

struct CardTextStyle {
  qreal size = 14;
  int weight = 400;
  // Smallest size the text shrinks to when it is wider than its box; 0: it does not shrink.
  qreal minSize = 0;
  QColor fill = palette::textOnDark;
  QColor stroke = palette::outlineDark;
  qreal strokeWidth = 0;  // 0: no outline
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// The style at another size, its outline in proportion.
CardTextStyle resized(const CardTextStyle& style, qreal size);
// Paints the text in `box` and returns the width it took.
qreal paintCardText(QPainter& painter, const QRectF& box, const QString& text, const CardTextStyle& style);
// The width the text takes at the style's size.
qreal cardTextWidth(const QString& text, const CardTextStyle& style);

}  // namespace build_card
