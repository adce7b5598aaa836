/*
 * Draws a skill's level strip as up to seven cells, each coloured by pipColor from the reached
 * level, the wanted level and the two caps. The widget only stores the four values and paints
 * through the static paint, which can also be called with any painter and origin.
 */
#include "ui/game/widgets/gear/mini_skill_point_line.h"

#include <QtGui/QPainter>

#include <algorithm>

#include "ui/kit/theme_palette.h"

namespace {

// A level's dark cell, kPipWidth wide, and the coloured bar inside it.
struct MiniSkillLineStyle {
  int height = 5;
  qreal barWidth = 10;
  qreal barHeight = 3;
};
constexpr MiniSkillLineStyle kMiniSkillLineStyle{};

}  // namespace

MiniSkillPointLine::MiniSkillPointLine(int reached, int wanted, int normalCap, int extendedCap,
                                       QWidget* parent)
    : QWidget(parent), reached_(reached), wanted_(wanted), normalCap_(normalCap), extendedCap_(extendedCap) {
  setAttribute(Qt::WA_TranslucentBackground);
  // Fixed at 84 by 5, whatever the caps, so that strips line up.
  setFixedSize(sizeHint());
}

std::optional<QColor> MiniSkillPointLine::pipColor(int i, int reached, int wanted, int normalCap,
                                                   int extendedCap) {
  // Pips past the extended cap, or past the seventh, get no colour and are skipped: extendedCap 5
  // leaves pips 5 and 6 undrawn.
  if (i < 0 || i >= std::min(extendedCap, kMaxPips)) return std::nullopt;
  const bool isWanted = i < wanted;
  const bool isReached = i < reached;
  const bool beyondCap = i >= normalCap;
  // For reached 3, wanted 4 and normalCap 5: pips 0 to 2 are wanted and reached, pip 3 is wanted
  // only (missing), and pip 4 is neither, beyond the cap.
  if (isWanted && isReached)
    return beyondCap ? palette::miniWantedReachedBeyondCap : palette::miniWantedReached;
  if (isWanted) return palette::miniMissing;
  if (isReached) return palette::miniBeyondWish;
  return beyondCap ? palette::miniNoneBeyondCap : palette::miniNone;
}

void MiniSkillPointLine::paint(QPainter& painter, const QPointF& origin, int reached, int wanted,
                               int normalCap, int extendedCap) {
  for (int i = 0; i < kMaxPips; ++i) {
    const std::optional<QColor> color = pipColor(i, reached, wanted, normalCap, extendedCap);
    if (!color) continue;
    // A black cell with the bar inside, 0.5 in from its sides and 1 from top and bottom.
    const MiniSkillLineStyle& st = kMiniSkillLineStyle;
    // Cell i starts at origin.x + 12i + 0.5 and is 11 wide; the 10-wide bar starts 0.5 further in,
    // which leaves 0.5 on its right.
    const QRectF cell(origin.x() + i * kPipWidth + 0.5, origin.y(), kPipWidth - 1, st.height);
    painter.fillRect(cell, palette::outlineDark);
    painter.fillRect(QRectF(cell.x() + 0.5, origin.y() + 1, st.barWidth, st.barHeight), *color);
  }
}

QSize MiniSkillPointLine::sizeHint() const {
  return {kMaxPips * kPipWidth, kMiniSkillLineStyle.height};
}

void MiniSkillPointLine::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paint(p, QPointF(0, 0), reached_, wanted_, normalCap_, extendedCap_);
}

#include "moc_mini_skill_point_line.cpp"
