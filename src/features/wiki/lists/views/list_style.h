// The sizes the list views' files share: the cell width of the grouped skill and decoration grids,
// and the room around a group's title between their cards.
#pragma once

#include <QtCore/QMargins>

#include "ui/kit/theme_tokens.h"

struct WikiListGridStyle {
  int gridCellWidth = 260;  // a card of the skill and decoration grids
  QMargins groupTitlePadding{0, tok::gap, 0, tok::gap};
};

namespace st {
inline constexpr WikiListGridStyle wikiListGrid{};
}  // namespace st
