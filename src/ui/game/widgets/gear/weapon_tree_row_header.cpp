#include "ui/game/widgets/gear/weapon_tree_row_header.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QTextLayout>

#include <algorithm>
#include <cmath>

#include "ui/kit/theme_palette.h"

namespace {

constexpr qreal kBoxHeight = 25;
constexpr qreal kLabelPadding = 5;
constexpr qreal kFontSize = 10;
// One line shrinks no further than this; a longer label takes two lines.
constexpr qreal kOneLineMinFontSize = 7;
constexpr qreal kMinFontSize = 6;
constexpr qreal kFontStep = 0.5;

// The lines of `text` wrapped to `width` at `font` (words broken only where one alone is wider).
QStringList wrapped(const QString& text, const QFont& font, qreal width) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    lines << text.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return lines;
}

}  // namespace

WeaponTreeRowHeader::Fitted WeaponTreeRowHeader::fit(const QString& text, const QFont& base) {
  const qreal inner = kWidth - 2 * kLabelPadding;
  QFont font = base;
  // One line, from the full size down to the smallest that still reads well.
  for (qreal size = kFontSize; size >= kOneLineMinFontSize; size -= kFontStep) {
    font.setPointSizeF(size);
    if (QFontMetricsF(font).horizontalAdvance(text) <= inner) return {font, {text}};
  }
  // Two lines, as large as both fit the box.
  for (qreal size = kOneLineMinFontSize; size >= kMinFontSize; size -= kFontStep) {
    font.setPointSizeF(size);
    const QStringList lines = wrapped(text, font, inner);
    if (lines.size() <= 2 && 2 * QFontMetricsF(font).height() <= kBoxHeight) return {font, lines};
  }
  // Longer still: the first two lines at the smallest size, the second cut short.
  font.setPointSizeF(kMinFontSize);
  QStringList lines = wrapped(text, font, inner);
  if (lines.size() > 2) {
    const QString rest = QStringList(lines.mid(1)).join(QLatin1Char(' '));
    lines = {lines[0], QFontMetricsF(font).elidedText(rest, Qt::ElideRight, inner)};
  }
  return {font, lines};
}

WeaponTreeRowHeader::WeaponTreeRowHeader(QStringList labels, int top, int rowHeight, QWidget* parent)
    : QWidget(parent), labels_(std::move(labels)), top_(top), rowHeight_(rowHeight) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_TranslucentBackground);
}

void WeaponTreeRowHeader::setOffset(qreal y) {
  if (y == offset_) return;
  offset_ = y;
  update();
}

void WeaponTreeRowHeader::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(palette::highlightGold);
  for (int row = 0; row < labels_.size(); ++row) {
    const qreal slotTop = top_ + row * rowHeight_ - offset_;
    if (slotTop + rowHeight_ < 0 || slotTop > height()) continue;
    const Fitted label = fit(labels_[row], p.font());
    const QFontMetricsF metrics(label.font);
    qreal textWidth = 0;
    for (const QString& line : label.lines) textWidth = std::max(textWidth, metrics.horizontalAdvance(line));
    const qreal boxWidth = std::min<qreal>(kWidth, textWidth + 2 * kLabelPadding);
    const QRectF box((kWidth - boxWidth) / 2, slotTop + (rowHeight_ - kBoxHeight) / 2, boxWidth, kBoxHeight);
    QPainterPath path;
    path.addRoundedRect(box, 3, 3);
    p.fillPath(path, palette::bubbleFill);
    p.setFont(label.font);
    p.drawText(box.adjusted(kLabelPadding, 0, -kLabelPadding, 0), Qt::AlignCenter,
               label.lines.join(QLatin1Char('\n')));
  }
}

#include "moc_weapon_tree_row_header.cpp"
