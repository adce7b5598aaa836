// The sizes of a build result card, shared by the files that lay out and paint its parts (the gear
// rows, the boxes and figures, the card around them).
#pragma once

#include <QtCore/QtGlobal>

#include "ui/kit/theme_tokens.h"

// A build result card: gear rows, entry boxes and figures painted as one picture.
struct ResultCardStyle {
  int cell = 24;       // a skill's, decoration's, slot's or figure's picture, a toggle's cell
  int glyph = 16;      // inside such a cell: a decoration's icon, a slot, a toggle's glyph
  int gearIcon = 32;   // a gear row's icon square, its icon drawn at `cell` inside
  int rowGap = 4;      // between the parts of a line
  int rowLineGap = 2;  // between a gear row's lines
  qreal nameStroke = tok::thickOutline;
  int pinnedBand = 24;    // the band under a pinned gear's name, and the name's least height
  int templateRoom = 40;  // where a template's toggles would be; the custom skills' indent
  int countTextPx = 9;    // a decoration's count over its icon
  int countWeight = 800;
  qreal boxRadius = tok::cornerSmall;  // an entry box's tinted fill
  int boxTintAlpha = 128;
  qreal templateDecorStroke = tok::outline;
  int captionTextPx = tok::textSmall;  // the gear list's divider and the fold headers
  int sectionGap = 4;                  // between the card's sections (divider, rows, groups, buttons)
  int groupGap = 3;                    // between a fold header and its content, and inside the content
  int entryWidth = 120;   // a box's nominal entry: the box has as many columns as its width holds
  int boxInset = 2;       // the tint inside a box's room, and the entries inside the tint
  int entryInset = 2;     // an entry's icon and name inside its cell
  int entryIconGap = 4;   // between a decoration's icon and its name
  int statLineGap = 2;    // between the lines of figures
  int freeSlotIcon = 20;  // a free-slot disc inside its framed cell
  int roundButton = 24;   // the share and save discs
  int buttonGap = 16;     // between them
  int freeSlotTextPx = tok::textBody;
  int freeSlotWeight = 900;
  qreal freeSlotRing = 1.5;
};

namespace st {
inline constexpr ResultCardStyle resultCard{};
}  // namespace st
