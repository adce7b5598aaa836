// The sizes the "me" tab's collection pages share: the page around the list, and the row box
// and icon frame every saved build's, talisman's and decoration's row is laid in.
#pragma once

#include <QtCore/QMargins>

#include "ui/kit/theme_tokens.h"

// A collection page: a header (count, sort direction), the reorderable list of rows, a bottom
// bar of buttons or the search field.
struct CollectionPageStyle {
  int headerHeight = 40;
  QMargins headerPadding{tok::gap, 0, tok::gap, 0};
  int headerGap = tok::gapSmall;
  int headerIcon = 24;               // the item icon before the count
  int sortArrowRim = 20;             // the sort direction's arrow in the primary colour, under
  int sortArrow = 16;                // the white one
  int emptyTextPx = tok::textTitle;  // the prompt of an empty collection
  int minTextPx = tok::textSmall;    // the prompt and a row's name shrink down to this
  int listSidePadding = tok::gap;
  QMargins rowPadding{tok::gap, tok::gapSmall, tok::gap, tok::gapSmall};
  int rowGap = 3;      // the row box leaves this gap below itself
  int iconFrame = 32;  // a row's icon on its frame
  int trailing = 20;   // a row's check box, drag handle or blank at its end
  QMargins bottomPadding{tok::gapSmall, tok::gapSmall, tok::gapSmall, tok::gapSmall};
  int bottomGlyph = 24;  // a bottom button's icon
};

namespace st {
inline constexpr CollectionPageStyle collectionPage{};
}  // namespace st
