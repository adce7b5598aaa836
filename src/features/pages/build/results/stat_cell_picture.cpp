/*
 * Measures and paints one figure of a result card's stats block: an icon beside a larger, bold
 * value. The constructor fixes the font, the colour and the value's one-line size; the size hints
 * and width limits follow from those and the style, and showsIcon decides for each width whether
 * the icon fits beside the value. paint hands the drawing to card_pictures::paintShared under a
 * key of everything that changes the picture, and paintCell draws it from the origin.
 */
#include "features/pages/build/results/stat_cell_picture.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

#include "features/pages/build/results/card_pictures.h"
#include "ui/kit/text_paint.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"

namespace {

// One figure of a result card's stats block: its icon and its value.
struct StatCellStyle {
  int icon = 24;
  int gap = 2;  // between the icon and the value
  int minWidth = 40;
  int maxWidth = 50;  // unless the value needs more
  int textPx = tok::textLarge;
  int weight = 700;
};
constexpr StatCellStyle kStatCellStyle{};

}  // namespace

StatCellPicture::StatCellPicture(const QImage& icon, const QString& value) : icon_(icon), value_(value) {
  const StatCellStyle& st = kStatCellStyle;
  const TextStyle style = AppTheme::defaultTextStyle().merged(
      AppTheme::cur().body.withColor(SharedColor::primaryColor).withSize(st.textPx).withWeight(st.weight));
  font_ = style.font(AppTheme::baseFont());
  colour_ = style.colorOr(palette::textOnLight);
  textSize_ = measureTextLine(value_, font_);
}

QSize StatCellPicture::sizeHint() const {
  const StatCellStyle& st = kStatCellStyle;
  // Icon, gap and value side by side: a value 30 wide gives 24 + 2 + 30 = 56, as high as the
  // taller of icon and text.
  return {st.icon + st.gap + textSize_.width(), std::max(st.icon, textSize_.height())};
}

QSize StatCellPicture::minimumSizeHint() const {
  return {textSize_.width(),
          std::max(kStatCellStyle.icon, static_cast<int>(std::ceil(QFontMetricsF(font_).height())))};
}

int StatCellPicture::minimumWidth() const {
  return std::max(kStatCellStyle.minWidth, minimumSizeHint().width());
}

int StatCellPicture::maximumWidth() const {
  // With a value 30 wide the cell is laid out from max(40, 30) = 40 to max(50, 56) = 56 wide.
  return std::max(kStatCellStyle.maxWidth, sizeHint().width());
}

bool StatCellPicture::showsIcon(int width) const {
  // An empty value always keeps the icon; otherwise the icon needs the full hint width, so with a
  // hint of 56 a cell 50 wide drops it.
  return !icon_.isNull() && (value_.isEmpty() || width >= sizeHint().width());
}

int StatCellPicture::valueRoom(int width) const {
  return width - (showsIcon(width) ? kStatCellStyle.icon + kStatCellStyle.gap : 0);
}

void StatCellPicture::paint(QPainter& painter, const QRect& area) const {
  // Figures repeat across cards (mostly small numbers on the same icons).
  const QChar gap(0x1f);
  const QString key = QStringLiteral("statcell") + gap + QString::number(icon_.cacheKey()) + gap + value_ +
                      gap + font_.key() + gap + QString::number(colour_.rgba()) + gap +
                      QString::number(showsIcon(area.width()));
  card_pictures::paintShared(painter, area, key, [this, area](QPainter& p) { paintCell(p, area.size()); });
}

void StatCellPicture::paintCell(QPainter& p, QSize size) const {
  const int icon = kStatCellStyle.icon;
  if (showsIcon(size.width())) p.drawImage(QRect(0, (size.height() - icon) / 2, icon, icon), icon_);
  if (value_.isEmpty()) return;
  // The value is centred in the room right of the icon, or in the whole cell without it.
  const int room = valueRoom(size.width());
  // The value's room is taken from the right edge: at width 56 with the icon, room is 30 and
  // starts at x 26.
  const QRect area(size.width() - room, 0, room, size.height());
  paintTextLine(p, value_, font_, colour_, area, Qt::AlignCenter);
}
