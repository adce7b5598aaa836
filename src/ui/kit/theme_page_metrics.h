// The sizes of the larger pages' own parts, as style structs with their defaults.
//
// Like theme_metrics.h for the kit's controls: a page reads "a result card's gear icon" or "the
// room a template keeps for its toggles" from here instead of writing pixels where it lays itself
// out. The defaults are the pages' usual look; the named instances in `st` are what they read.
#pragma once

#include <QtCore/QMargins>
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
  int captionTextPx = 10;  // the gear list's divider and the fold headers
  int sectionGap = 4;      // between the card's sections (divider, rows, groups, buttons)
  int groupGap = 3;        // between a fold header and its content, and inside the content
  int entryWidth = 120;    // a box's nominal entry: the box has as many columns as its width holds
  int boxInset = 2;        // the tint inside a box's room, and the entries inside the tint
  int entryInset = 2;      // an entry's icon and name inside its cell
  int entryIconGap = 4;    // between a decoration's icon and its name
  int statLineGap = 2;     // between the lines of figures
  int freeSlotIcon = 20;   // a free-slot disc inside its framed cell
  int roundButton = 24;    // the share and save discs
  int buttonGap = 16;      // between them
  int freeSlotTextPx = 12;
  int freeSlotWeight = 900;
  qreal freeSlotRing = 1.5;
};

// The artian weapon editor: selectable rows beside their choice panels, the weapon card and the
// saved configurations.
struct ArtianEditorStyle {
  int choiceWidth = 150;  // a cell of a choice grid
  int choiceHeight = 18;
  int choiceCellMargin = 4;   // the grid adds this to each cell's height
  int choicePanelMargin = 6;  // and this to the grid's width
  qreal choiceStroke = 0;     // a choice's text is not outlined
  int textPx = 12;
  int titleTextPx = 13;  // a choice panel's and a part's title
  int rarityTextPx = 10;
  qreal rowRadius = 4;  // a selectable row's fill
  qreal selectedLine = 1.5;  // around the selected row
  QMargins rowPadding{4, 3, 4, 3};
  int panelGap = 2;    // between a panel's title and its body, and a card's lines
  int splitGap = 6;    // between the rows and the choices, and in a part's or roll's line
  int rowsGap = 3;     // between selectable rows, and between saved configurations
  int choicesGap = 4;  // between choice panels, and the editor's sections
  int maxWidth = 480;  // the editor's column, centred in a wider window
  QMargins columnPadding{4, 4, 4, 0};
  int scrollBarRoom = 10;  // on the right of the sections, where the scroll bar stands
  int bottomSpace = 200;   // below the last section
  int partIcon = 36;
  int bonusIcon = 20;
  int suffixWidth = 56;  // the weapon card's icon suffix
  int saveButtonWidth = 72;
  int saveGlyph = 14;
};

namespace st {
inline constexpr ResultCardStyle resultCard{};
inline constexpr ArtianEditorStyle artianEditor{};
}  // namespace st
