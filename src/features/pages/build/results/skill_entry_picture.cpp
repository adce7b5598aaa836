#include "features/pages/build/results/skill_entry_picture.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

#include "features/pages/build/results/card_pictures.h"
#include "ui/game/widgets/gear/mini_skill_point_line.h"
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

constexpr int kTextsLeft = kSkillEntryStyle.margin + kSkillEntryStyle.icon + kSkillEntryStyle.iconGap;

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
  return {kTextsLeft + width + st.margin, st.margin + std::max(st.icon, texts) + st.margin};
}

int SkillEntryPicture::leastWidth() const {
  const SkillEntryStyle& st = kSkillEntryStyle;
  const int texts = std::max(card_pictures::leastNameWidth(name_, font_) + st.levelGap + levelSize_.width(),
                             MiniSkillPointLine::kMaxPips * MiniSkillPointLine::kPipWidth);
  return kTextsLeft + texts + st.margin;
}

int SkillEntryPicture::nameRoom(int width) const {
  // The level keeps its width; the name has what is left.
  const SkillEntryStyle& st = kSkillEntryStyle;
  const int room = std::max(0, width - kTextsLeft - st.margin);
  return std::max(0, room - std::min(room, levelSize_.width()) - st.levelGap);
}

TextBlock SkillEntryPicture::nameBlock(int room, bool outlines) const {
  return fitTextBlock(name_, font_, QSizeF(room, -1), true, card_pictures::kNameLines, TextAlign::start,
                      outlines);
}

int SkillEntryPicture::heightForWidth(int width) const {
  const SkillEntryStyle& st = kSkillEntryStyle;
  const int name = static_cast<int>(std::ceil(nameBlock(nameRoom(width), false).size.height()));
  const int texts = std::max(name, levelSize_.height()) + st.lineGap + st.strip;
  return st.margin + std::max(st.icon, texts) + st.margin;
}

QRect SkillEntryPicture::nameBox(const QRect& area) const {
  const int room = nameRoom(area.width());
  return {area.x() + kTextsLeft, area.y() + kSkillEntryStyle.margin, room,
          static_cast<int>(std::ceil(nameBlock(room, false).size.height()))};
}

TextBlock SkillEntryPicture::shownName(const QRect& area) const {
  return nameBlock(nameRoom(area.width()), false);
}

void SkillEntryPicture::paint(QPainter& painter, const QRect& area) const {
  const SkillEntryStyle& st = kSkillEntryStyle;
  if (!icon_.isNull()) {
    painter.drawImage(QRect(area.x() + st.margin, area.y() + st.margin, st.icon, st.icon), icon_);
  }
  const int left = area.x() + kTextsLeft;
  const int top = area.y() + st.margin;
  const int room = std::max(0, area.width() - kTextsLeft - st.margin);
  const QRect name = nameBox(area);
  const int levelWidth = std::min(room, levelSize_.width());
  // The level stands at the end of the name's first line.
  const QRect level(left + room - levelWidth, top, levelWidth, levelSize_.height());
  const int caption = std::max(name.height(), level.height());
  // Names and levels come back on card after card, in ever new pairs: each text is drawn once
  // (glyph outlines are the costly part) and shared by every entry that shows it.
  const QChar gap(0x1f);
  const QString style = gap + font_.key() + gap + QString::number(colour_.rgba());
  card_pictures::paintShared(painter, name, QStringLiteral("entryname") + gap + name_ + style,
                             [this, room = name.width()](QPainter& p) {
                               p.setRenderHint(QPainter::Antialiasing);
                               fillGlyphs(p, nameBlock(room, true).glyphs, colour_);
                             });
  card_pictures::paintShared(painter, level, QStringLiteral("entrytext") + gap + level_ + style,
                             [this, size = level.size()](QPainter& p) {
                               paintTextLine(p, level_, font_, colour_, QRect(QPoint(0, 0), size),
                                             Qt::AlignLeft | Qt::AlignVCenter);
                             });
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  MiniSkillPointLine::paint(painter, QPointF(left, top + caption + st.lineGap), levels_.reached,
                            levels_.wanted, levels_.normalCap, levels_.extendedCap);
  painter.restore();
}
