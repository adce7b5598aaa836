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

// One skill entry of a result card: the icon, the name and level over the strip of level pips.
struct SkillEntryStyle {
  int margin = 2;  // around the entry, on every side
  int icon = 24;
  int iconGap = 4;   // between the icon and the texts
  int levelGap = 3;  // between the name and the level
  int lineGap = 1;   // between the texts and the strip
  int strip = 5;     // the strip's height
  int weight = 700;
};
constexpr SkillEntryStyle kSkillEntryStyle{};

}  // namespace

SkillEntryPicture::SkillEntryPicture(const QImage& icon, const QString& name, const Levels& levels)
    : icon_(icon), name_(name), level_(QString::number(levels.reached)), levels_(levels) {
  const TextStyle style = AppTheme::defaultTextStyle().merged(
      AppTheme::cur().body.withColor(SharedColor::primaryColor).withWeight(kSkillEntryStyle.weight));
  font_ = style.font(AppTheme::baseFont());
  colour_ = style.colorOr(palette::textOnLight);
  nameSize_ = measureTextLine(name_, font_);
  levelSize_ = measureTextLine(level_, font_);
}

QSize SkillEntryPicture::sizeHint() const {
  const SkillEntryStyle& st = kSkillEntryStyle;
  const int caption = std::max(nameSize_.height(), levelSize_.height());
  const int texts = caption + st.lineGap + st.strip;
  const int width = std::max(nameSize_.width() + st.levelGap + levelSize_.width(),
                             MiniSkillPointLine::kMaxPips * MiniSkillPointLine::kPipWidth);
  return {st.margin + st.icon + st.iconGap + width + st.margin,
          st.margin + std::max(st.icon, texts) + st.margin};
}

void SkillEntryPicture::paint(QPainter& painter, const QRect& area) const {
  const SkillEntryStyle& st = kSkillEntryStyle;
  if (!icon_.isNull()) {
    painter.drawImage(QRect(area.x() + st.margin, area.y() + st.margin, st.icon, st.icon), icon_);
  }
  const int left = area.x() + st.margin + st.icon + st.iconGap;
  const int top = area.y() + st.margin;
  const int room = std::max(0, area.width() - st.margin - st.icon - st.iconGap - st.margin);
  const int caption = std::max(nameSize_.height(), levelSize_.height());
  // The level keeps its width; the name has what is left.
  const int levelWidth = std::min(room, levelSize_.width());
  const int nameWidth = std::max(0, room - levelWidth - st.levelGap);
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
  MiniSkillPointLine::paint(painter, QPointF(left, top + caption + st.lineGap), levels_.reached,
                            levels_.wanted, levels_.normalCap, levels_.extendedCap);
  painter.restore();
}
