#include "features/pages/build/results/skill_entry_picture.h"

#include <QtGui/QPainter>

#include <algorithm>

#include "features/pages/build/results/card_pictures.h"
#include "ui/game/widgets/gear/mini_skill_point_line.h"
#include "ui/kit/text_paint.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"

namespace {

constexpr int kEntryMargin = 2;
constexpr int kEntryIcon = 24;
constexpr int kEntryIconGap = 4;   // between the icon and the texts
constexpr int kEntryLevelGap = 3;  // between the name and the level
constexpr int kEntryLineGap = 1;   // between the texts and the strip
constexpr int kEntryStrip = 5;

}  // namespace

SkillEntryPicture::SkillEntryPicture(const QImage& icon, const QString& name, const Levels& levels)
    : icon_(icon), name_(name), level_(QString::number(levels.reached)), levels_(levels) {
  const TextStyle style = AppTheme::defaultTextStyle().merged(
      AppTheme::cur().body.withColor(SharedColor::primaryColor).withWeight(700));
  font_ = style.font(AppTheme::baseFont());
  colour_ = style.colorOr(palette::textOnLight);
  nameSize_ = measureTextLine(name_, font_);
  levelSize_ = measureTextLine(level_, font_);
}

QSize SkillEntryPicture::sizeHint() const {
  const int caption = std::max(nameSize_.height(), levelSize_.height());
  const int texts = caption + kEntryLineGap + kEntryStrip;
  const int width = std::max(nameSize_.width() + kEntryLevelGap + levelSize_.width(),
                             MiniSkillPointLine::kMaxPips * MiniSkillPointLine::kPipWidth);
  return {kEntryMargin + kEntryIcon + kEntryIconGap + width + kEntryMargin,
          kEntryMargin + std::max(kEntryIcon, texts) + kEntryMargin};
}

void SkillEntryPicture::paint(QPainter& painter, const QRect& area) const {
  if (!icon_.isNull()) {
    painter.drawImage(QRect(area.x() + kEntryMargin, area.y() + kEntryMargin, kEntryIcon, kEntryIcon), icon_);
  }
  const int left = area.x() + kEntryMargin + kEntryIcon + kEntryIconGap;
  const int top = area.y() + kEntryMargin;
  const int room = std::max(0, area.width() - kEntryMargin - kEntryIcon - kEntryIconGap - kEntryMargin);
  const int caption = std::max(nameSize_.height(), levelSize_.height());
  // The level keeps its width; the name has what is left.
  const int levelWidth = std::min(room, levelSize_.width());
  const int nameWidth = std::max(0, room - levelWidth - kEntryLevelGap);
  // Names and levels come back on card after card, in ever new pairs: each text is drawn once
  // (glyph outlines are the costly part) and shared by every entry that shows it.
  const QChar gap(0x1f);
  const QString style = gap + font_.key() + gap + QString::number(colour_.rgba());
  for (const auto& [text, box] :
       {std::pair{&name_, QRect(left, top, nameWidth, caption)},
        std::pair{&level_, QRect(left + room - levelWidth, top, levelWidth, caption)}}) {
    card_pictures::paintShared(painter, box, QStringLiteral("entrytext") + gap + *text + style,
                               [this, text, size = box.size()](QPainter& p) {
                                 paintTextLine(p, *text, font_, colour_, QRect(QPoint(0, 0), size),
                                               Qt::AlignLeft | Qt::AlignVCenter);
                               });
  }
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  MiniSkillPointLine::paint(painter, QPointF(left, top + caption + kEntryLineGap), levels_.reached,
                            levels_.wanted, levels_.normalCap, levels_.extendedCap);
  painter.restore();
}
