/*
 * Shows one icon with a bold 14-point value to its right. The constructor resolves the font and
 * colour and measures the value once. sizeHint asks for the full text, but minimumSizeHint only
 * needs the icon, the gap and one font line, and the width stays between 40 and 50. paintEvent
 * keys the picture on the icon, value, font and colour, then draws through paintCell at the
 * widget's size.
 */
#include "pages/build/results/stat_cell_view.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>

#include <algorithm>
#include <cmath>

#include "app/kit/text_paint.h"
#include "app/kit/theme.h"
#include "app/kit/theme_colors.h"
#include "pages/build/results/card_pictures.h"

namespace {

constexpr int kStatIcon = 24;
constexpr int kStatGap = 2;  // between the icon and the value

}  // namespace

StatCellView::StatCellView(const QImage& icon, const QString& value, QWidget* parent)
    : QWidget(parent), icon_(icon), value_(value) {
  // Translucent, so only the icon and the text are painted over whatever lies behind.
  setAttribute(Qt::WA_TranslucentBackground);
  const TextStyle style = AppTheme::defaultTextStyle().merged(
      AppTheme::cur().body.withColor(SharedColor::primaryColor).withSize(14).withWeight(700));
  font_ = style.font(AppTheme::baseFont());
  colour_ = style.colorOr(Qt::black);
  textSize_ = layoutTextBlock(value_, font_, -1, false, 1, TextAlign::start, false).size;
  // Whatever sizeHint asks for, the width stays within 40 to 50, so longer values are clipped to
  // the room right of the icon.
  setMinimumWidth(40);
  setMaximumWidth(50);
}

QSize StatCellView::sizeHint() const {
  return {kStatIcon + kStatGap + static_cast<int>(std::ceil(textSize_.width())),
          std::max(kStatIcon, static_cast<int>(std::ceil(textSize_.height())))};
}

QSize StatCellView::minimumSizeHint() const {
  // The text width is left out, so a layout may squeeze the value. The height still keeps one font
  // line, even for an empty value.
  return {kStatIcon + kStatGap,
          std::max(kStatIcon, static_cast<int>(std::ceil(QFontMetricsF(font_).height())))};
}

void StatCellView::paintEvent(QPaintEvent*) {
  // Figures repeat across cards (mostly small numbers on the same icons).
  const QChar gap(0x1f);
  const QString key = QStringLiteral("statcell") + gap + QString::number(icon_.cacheKey()) + gap + value_ +
                      gap + font_.key() + gap + QString::number(colour_.rgba());
  card_pictures::paintShared(*this, key, [this](QPainter& p) { paintCell(p); });
}

void StatCellView::paintCell(QPainter& p) {
  if (!icon_.isNull()) p.drawImage(QRect(0, 0, kStatIcon, kStatIcon), icon_);
  // An empty value leaves just the icon.
  if (value_.isEmpty()) return;
  // The value is centred in the room right of the icon.
  const QRect room(kStatIcon + kStatGap, 0, width() - kStatIcon - kStatGap, height());
  const TextBlock block = layoutTextBlock(value_, font_, -1, false, 1, TextAlign::start);
  const QRect box = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, block.size.toSize(), room);
  p.setRenderHint(QPainter::Antialiasing);
  p.setClipRect(room);
  p.translate(box.topLeft());
  p.fillPath(block.glyphs, colour_);
}
