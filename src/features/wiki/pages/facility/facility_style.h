// The sizes the facility drawers share: the facility's caption, the figures in their rows and
// tables, the recipe line's least width and the width of a shop or pugee row's entry.
#pragma once

#include "ui/kit/theme_tokens.h"

struct FacilityRowsStyle {
  int captionTextPx = tok::textLarge;  // the facility's caption and notes
  int valueTextPx = tok::textBody;     // a figure in a row or a table cell
  int valueWeight = 600;
  int mixMinWidth = 400;  // a recipe line, scaled down below this
  int entryWidth = 240;   // a shop or pugee row, at the start of its line
};

namespace st {
inline constexpr FacilityRowsStyle facilityRows{};
}  // namespace st
