/*
 * Paints one skill entry into a given area. The icon sits at the top left. The name and the
 * reached level share one caption line, and a small level strip runs under them. The constructor
 * resolves the bold body font and colour once and measures both texts, so sizeHint and painting
 * reuse those sizes. paint builds a key from every input that changes the drawing and hands the
 * work to card_pictures::paintShared. That call draws through paintEntry at the area's size, in
 * coordinates starting at 0,0.
 */
#include "pages/build/results/skill_entry_picture.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyle>

#include <algorithm>
#include <cmath>

#include "app/kit/text_paint.h"
#include "app/kit/theme.h"
#include "app/kit/theme_colors.h"
#include "pages/build/results/card_pictures.h"
#include "widgets/gear/mini_skill_point_line.h"

namespace {

// Layout in pixels: margin, 24-pixel icon, a gap, then the text column, then the margin again; the
// strip is 5 high under the caption.
constexpr int kEntryMargin = 2;
constexpr int kEntryIcon = 24;
constexpr int kEntryIconGap = 4;   // between the icon and the texts
constexpr int kEntryLevelGap = 3;  // between the name and the level
constexpr int kEntryLineGap = 1;   // between the texts and the strip
constexpr int kEntryStrip = 5;

// Rounds the laid-out size up, so integer rectangles never clip a fractional glyph edge: 37.2 by
// 15.6 becomes 38 by 16.
QSize measuredText(const QString& text, const QFont& font) {
  const QSizeF size = layoutTextBlock(text, font, -1, false, 1, TextAlign::start, false).size;
  return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

// `text` on one line, left and vertically centred in `room` and cut at its edges.
void paintEntryText(QPainter& p, const QString& text, const QFont& font, const QColor& colour,
                    const QRect& room) {
  const TextBlock block = layoutTextBlock(text, font, -1, false, 1, TextAlign::start);
  const QRect box =
      QStyle::alignedRect(Qt::LeftToRight, Qt::AlignLeft | Qt::AlignVCenter, block.size.toSize(), room);
  // save/restore keeps the clip and translation from carrying over to the second text that
  // paintEntry draws after this one.
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setClipRect(room);
  p.translate(box.topLeft());
  p.fillPath(block.glyphs, colour);
  p.restore();
}

}  // namespace

SkillEntryPicture::SkillEntryPicture(const QImage& icon, const QString& name, const Levels& levels)
    : icon_(icon), name_(name), level_(QString::number(levels.reached)), levels_(levels) {
  const TextStyle style = AppTheme::defaultTextStyle().merged(
      AppTheme::cur().body.withColor(SharedColor::primaryColor).withWeight(700));
  font_ = style.font(AppTheme::baseFont());
  colour_ = style.colorOr(Qt::black);
  nameSize_ = measuredText(name_, font_);
  levelSize_ = measuredText(level_, font_);
}

// Example: a name 60 wide, a level 10 wide and a caption 16 high give a caption row of 60+3+10=73.
// If that beats the strip's full pip width, the width is 2+24+4+73+2=105. The text column is
// 16+1+5=22 high, so the 24-pixel icon wins and the height is 2+24+2=28.
QSize SkillEntryPicture::sizeHint() const {
  const int caption = std::max(nameSize_.height(), levelSize_.height());
  const int texts = caption + kEntryLineGap + kEntryStrip;
  const int width = std::max(nameSize_.width() + kEntryLevelGap + levelSize_.width(),
                             MiniSkillPointLine::kMaxPips * MiniSkillPointLine::kPipWidth);
  return {kEntryMargin + kEntryIcon + kEntryIconGap + width + kEntryMargin,
          kEntryMargin + std::max(kEntryIcon, texts) + kEntryMargin};
}

void SkillEntryPicture::paint(QPainter& painter, const QRect& area) const {
  // The same entries come back on card after card (the wanted skills are on nearly all of them).
  const QChar gap(0x1f);
  // The key holds the icon's cache key, the name, all four levels, the font key and the colour.
  // The 0x1f separator keeps neighbouring fields from running into each other.
  const QString key = QStringLiteral("skillentry") + gap + QString::number(icon_.cacheKey()) + gap + name_ +
                      gap + QString::number(levels_.reached) + ',' + QString::number(levels_.wanted) + ',' +
                      QString::number(levels_.normalCap) + ',' + QString::number(levels_.extendedCap) + gap +
                      font_.key() + gap + QString::number(colour_.rgba());
  card_pictures::paintShared(painter, area, key, [this, area](QPainter& p) { paintEntry(p, area.size()); });
}

void SkillEntryPicture::paintEntry(QPainter& p, QSize size) const {
  if (!icon_.isNull()) p.drawImage(QRect(kEntryMargin, kEntryMargin, kEntryIcon, kEntryIcon), icon_);
  const int left = kEntryMargin + kEntryIcon + kEntryIconGap;
  // Clamped at zero so an area narrower than the icon column gives an empty text room instead of a
  // negative one.
  const int room = std::max(0, size.width() - left - kEntryMargin);
  const int caption = std::max(nameSize_.height(), levelSize_.height());
  // The level keeps its width; the name has what is left.
  const int levelWidth = std::min(room, levelSize_.width());
  // Example: a room of 50 and a level 10 wide leave 50-10-3=37 for the name. A room of 8 gives the
  // level all 8 and the name 0.
  const int nameWidth = std::max(0, room - levelWidth - kEntryLevelGap);
  paintEntryText(p, name_, font_, colour_, QRect(left, kEntryMargin, nameWidth, caption));
  // The level is flush with the right end of the room, not placed right after the name.
  paintEntryText(p, level_, font_, colour_,
                 QRect(left + room - levelWidth, kEntryMargin, levelWidth, caption));
  // The strip starts under the texts, one line gap below the taller of the two captions.
  MiniSkillPointLine::paint(p, QPointF(left, kEntryMargin + caption + kEntryLineGap), levels_.reached,
                            levels_.wanted, levels_.normalCap, levels_.extendedCap);
}
