/*
 * Sizes and paints the ailment field bar. The constructor clamps `parts` to 0..4 and fixes the
 * height. paintEvent splits the width into four equal outlined cells and then overlays the filled
 * length from the left edge.
 */
#include "features/wiki/pages/monster/ailment_field_bar.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

#include <algorithm>

#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_tokens.h"

namespace {

// The bar of an ailment's field: a row of outlined cells.
struct AilmentFieldBarStyle {
  int barHeight = 16;
  int barMinWidth = 40;
  int barHintWidth = 160;
  qreal barCellLine = tok::thinLine;  // the outline of each of the bar's cells
};
constexpr AilmentFieldBarStyle kAilmentFieldBarStyle{};

}  // namespace

AilmentFieldBar::AilmentFieldBar(int parts, const QColor& colour, QWidget* parent)
    : QWidget(parent), parts_(std::clamp(parts, 0, 4)), colour_(colour) {
  setFixedHeight(kAilmentFieldBarStyle.barHeight);
  setMinimumWidth(kAilmentFieldBarStyle.barMinWidth);
}

QSize AilmentFieldBar::sizeHint() const {
  return {kAilmentFieldBarStyle.barHintWidth, kAilmentFieldBarStyle.barHeight};
}

void AilmentFieldBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The cells follow the current width: 160 wide gives four cells of 40.
  const qreal cell = width() / 4.0;
  QColor fill = SharedColor::contrastColor;
  fill.setAlpha(96);
  QColor line = SharedColor::primaryColor;
  line.setAlpha(192);
  // Each cell's outline lies inside the cell.
  const qreal pen = kAilmentFieldBarStyle.barCellLine;
  for (int i = 0; i < 4; ++i) {
    const QRectF box(i * cell + pen / 2, pen / 2, cell - pen, height() - pen);
    painter.fillRect(box, fill);
    painter.setPen(QPen(line, pen));
    painter.drawRect(box);
  }
  // With zero parts only the four empty outlined cells are drawn.
  if (parts_ == 0) return;
  const qreal length = cell * parts_;
  // With width 160 and 3 parts, length is 120 and the gradient runs from −120 to 120. The visible
  // bar therefore starts at its midpoint, with alpha about (128 + 225) / 2 ≈ 176 at x 0.
  QLinearGradient gradient(-length, 0, length, 0);
  QColor start = colour_;
  start.setAlpha(128);
  QColor end = colour_;
  end.setAlpha(225);
  gradient.setColorAt(0, start);
  gradient.setColorAt(1, end);
  painter.fillRect(QRectF(0, 0, length, height()), gradient);
}

#include "moc_ailment_field_bar.cpp"
