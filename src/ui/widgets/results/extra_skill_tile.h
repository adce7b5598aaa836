// The tile of one extra-skill code (a skill at a level, or free slots of a kind): the icon, the
// name with the level beside it and the compact level line against the wanted level, on a
// rounded background. The extra-skill page adds a check box; the result filter a count.
#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>

#include <cstdint>
#include <optional>

class QWidget;

namespace extra_skill_tile {

struct Options {
  QColor background;
  // A 12-px check box at the right edge showing this value.
  std::optional<bool> checked;
  // Printed at the lower right (the result filter's "x3").
  QString count;
};

// The level line shows the level capped at the skill's least cap (free slots: at 7); a skill the
// tables lack shows its code and no icon.
QWidget* build(std::int64_t code, std::int64_t wantedLevel, const Options& options);

// The width the tile of `code` needs to show its name, level and count whole (its views' natural
// widths, measured without building them).
int naturalWidth(std::int64_t code, const Options& options);

}  // namespace extra_skill_tile
