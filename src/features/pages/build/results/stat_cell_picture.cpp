#include "features/pages/build/results/stat_cell_picture.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

#include "features/pages/build/results/card_pictures.h"
#include "ui/kit/text_paint.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"

namespace {

constexpr int kStatIcon = 24;
constexpr int kStatGap = 2;  // between the icon and the value

}  // namespace

StatCellPicture::StatCellPicture(const QImage& icon, const QString& value) : icon_(icon), value_(value) {
  const TextStyle style = AppTheme::defaultTextStyle().merged(
      AppTheme::cur().body.withColor(SharedColor::primaryColor).withSize(14).withWeight(700));
  font_ = style.font(AppTheme::baseFont());
  colour_ = style.colorOr(Qt::black);
  textSize_ = measureTextLine(value_, font_);
}

QSize StatCellPicture::sizeHint() const {
  return {kStatIcon + kStatGap + textSize_.width(), std::max(kStatIcon, textSize_.height())};
}

QSize StatCellPicture::minimumSizeHint() const {
  return {kStatIcon + kStatGap,
          std::max(kStatIcon, static_cast<int>(std::ceil(QFontMetricsF(font_).height())))};
}

void StatCellPicture::paint(QPainter& painter, const QRect& area) const {
  // Figures repeat across cards (mostly small numbers on the same icons).
  const QChar gap(0x1f);
  const QString key = QStringLiteral("statcell") + gap + QString::number(icon_.cacheKey()) + gap + value_ +
                      gap + font_.key() + gap + QString::number(colour_.rgba());
  card_pictures::paintShared(painter, area, key, [this, area](QPainter& p) { paintCell(p, area.size()); });
}

void StatCellPicture::paintCell(QPainter& p, QSize size) const {
  if (!icon_.isNull()) p.drawImage(QRect(0, 0, kStatIcon, kStatIcon), icon_);
  if (value_.isEmpty()) return;
  // The value is centred in the room right of the icon.
  const QRect room(kStatIcon + kStatGap, 0, size.width() - kStatIcon - kStatGap, size.height());
  paintTextLine(p, value_, font_, colour_, room, Qt::AlignCenter);
}
