#include "ui/game/widgets/gear/weapon_tree_row_header.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QTextLayout>

#include <algorithm>
#include <cmath>

#include "ui/game/widgets/gear/weapon_tree_style.h"
#include "ui/kit/theme_palette.h"

namespace {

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
  const WeaponTreeStyle& st = st::weaponTree;
  const qreal inner = kWidth - 2 * st.labelPadding;
  QFont font = base;
  // One line, from the full size down to the smallest that still reads well.
  for (qreal size = st.labelPt; size >= st.labelOneLineMinPt; size -= kFontStep) {
    font.setPointSizeF(size);
    if (QFontMetricsF(font).horizontalAdvance(text) <= inner) return {font, {text}};
  }
  // Two lines, as large as both fit the box.
  for (qreal size = st.labelOneLineMinPt; size >= st.labelMinPt; size -= kFontStep) {
    font.setPointSizeF(size);
    const QStringList lines = wrapped(text, font, inner);
    if (lines.size() <= 2 && 2 * QFontMetricsF(font).height() <= st.labelHeight) return {font, lines};
  }
  // Longer still: the first two lines at the smallest size, the second cut short.
  font.setPointSizeF(st.labelMinPt);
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
  const WeaponTreeStyle& st = st::weaponTree;
  for (int row = 0; row < labels_.size(); ++row) {
    const qreal slotTop = top_ + row * rowHeight_ - offset_;
    const qreal boxTop = slotTop + (rowHeight_ - st.labelHeight) / 2;
    // The header ends above the dialog's back button: a label that would reach past its end is
    // left out rather than cut, so no half label shows beside the button.
    if (slotTop + rowHeight_ < 0 || boxTop + st.labelHeight > height()) continue;
    const Fitted label = fit(labels_[row], p.font());
    const QFontMetricsF metrics(label.font);
    qreal textWidth = 0;
    for (const QString& line : label.lines) textWidth = std::max(textWidth, metrics.horizontalAdvance(line));
    const qreal boxWidth = std::min<qreal>(kWidth, textWidth + 2 * st.labelPadding);
    const QRectF box((kWidth - boxWidth) / 2, boxTop, boxWidth, st.labelHeight);
    QPainterPath path;
    path.addRoundedRect(box, st.labelRadius, st.labelRadius);
    p.fillPath(path, palette::bubbleFill);
    p.setFont(label.font);
    p.drawText(box.adjusted(st.labelPadding, 0, -st.labelPadding, 0), Qt::AlignCenter,
               label.lines.join(QLatin1Char('\n')));
  }
}

#include "moc_weapon_tree_row_header.cpp"
