/*
 * Paints the row labels of the weapon tree's header column. Each row gets a rounded, translucent
 * dark box with gold text, placed at top_ plus row × rowHeight_ and moved up by the vertical
 * offset that setOffset stores. The widget lets mouse events through and has a translucent
 * background, so it only draws over the tree beneath it.
 */
#include "ui/widgets/gear/weapon_tree_row_header.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kBoxHeight = 25;
constexpr qreal kLabelPadding = 5;
constexpr qreal kFontSize = 10;
constexpr qreal kMinFontSize = 6;
constexpr QRgb kTextColour = 0xFFFFD479;

}  // namespace

WeaponTreeRowHeader::WeaponTreeRowHeader(QStringList labels, int top, int rowHeight, QWidget* parent)
    : QWidget(parent), labels_(std::move(labels)), top_(top), rowHeight_(rowHeight) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_TranslucentBackground);
}

void WeaponTreeRowHeader::setOffset(qreal y) {
  // An unchanged offset skips the repaint.
  if (y == offset_) return;
  offset_ = y;
  update();
}

void WeaponTreeRowHeader::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal inner = kWidth - 2 * kLabelPadding;
  for (int row = 0; row < labels_.size(); ++row) {
    const qreal slotTop = top_ + row * rowHeight_ - offset_;
    // Rows lying wholly above or below the widget are not drawn.
    if (slotTop + rowHeight_ < 0 || slotTop > height()) continue;
    // One line that shrinks until it fits, down to the smallest size.
    QFont font = p.font();
    font.setPointSizeF(kFontSize);
    qreal textWidth = QFontMetricsF(font).horizontalAdvance(labels_[row]);
    if (textWidth > inner) {
      // The size scales by inner ÷ width: with inner 50 and a 100-px label at 10 pt, the font
      // becomes max(6, 5) = 6 pt. The width is then measured again and capped at inner, and text
      // that is still too wide is elided when it is drawn.
      font.setPointSizeF(std::max(kMinFontSize, kFontSize * inner / textWidth));
      textWidth = std::min(inner, QFontMetricsF(font).horizontalAdvance(labels_[row]));
    }
    const qreal boxWidth = textWidth + 2 * kLabelPadding;
    // The box is centred in the slot on both axes: a 31-px row puts it 3 px below the slot's top.
    const QRectF box((kWidth - boxWidth) / 2, slotTop + (rowHeight_ - kBoxHeight) / 2, boxWidth, kBoxHeight);
    QPainterPath path;
    path.addRoundedRect(box, 3, 3);
    p.fillPath(path, QColor(0, 0, 0, 192));
    p.setFont(font);
    p.setPen(QColor::fromRgba(kTextColour));
    p.drawText(box.adjusted(kLabelPadding, 0, -kLabelPadding, 0), Qt::AlignCenter | Qt::TextSingleLine,
               QFontMetricsF(font).elidedText(labels_[row], Qt::ElideRight, inner));
  }
}

#include "moc_weapon_tree_row_header.cpp"
