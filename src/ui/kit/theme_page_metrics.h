// The sizes of the larger pages' own parts, as style structs with their defaults.
//
// Like theme_metrics.h for the kit's controls: a page reads "a result card's gear icon" or "the
// room a template keeps for its toggles" from here instead of writing pixels where it lays itself
// out. The defaults are the pages' usual look; the named instances in `st` are what they read.
#pragma once

#include <QtCore/QtGlobal>

// A build result card: gear rows, entry boxes and figures painted as one picture.
struct ResultCardStyle {
  int cell = 24;       // a skill's, decoration's, slot's or figure's picture, a toggle's cell
  int glyph = 16;      // inside such a cell: a decoration's icon, a slot, a toggle's glyph
  int gearIcon = 32;   // a gear row's icon square, its icon drawn at `cell` inside
  int rowGap = 4;      // between the parts of a line
  int rowLineGap = 2;  // between a gear row's lines
  qreal nameStroke = 3;
  int pinnedBand = 24;    // the band under a pinned gear's name, and the name's least height
  int templateRoom = 40;  // where a template's toggles would be; the custom skills' indent
  int countTextPx = 9;    // a decoration's count over its icon
  int countWeight = 800;
  qreal boxRadius = 2;  // an entry box's tinted fill
  int boxTintAlpha = 128;
  qreal templateDecorStroke = 2;
  int foldTextPx = 10;  // a fold header's caption
  int freeSlotTextPx = 12;
  int freeSlotWeight = 900;
  qreal freeSlotRing = 1.5;
};

namespace st {
inline constexpr ResultCardStyle resultCard{};
}  // namespace st
