// The sizes of the game-styled editors, filters and widgets, as style structs with their defaults.
//
// Like theme_metrics.h for the kit's controls: a dialog or a game widget reads "a filter row's
// height", "the build card's stat label" or "a weapon-tree cell" from here instead of writing
// pixels where it lays itself out or paints. The defaults are the usual look; the named instances
// in `st` are what the views read. Numbers that are game data or behaviour (counts of pips or
// columns, press times, hit-test steps) stay with the code that means them.
#pragma once

#include <QtCore/QMargins>
#include <QtCore/QSize>
#include <QtCore/QtGlobal>

// The chrome the table-picture dialogs (filters, sorting, result filter) share.
struct TableDialogStyle {
  int titleTop = 10;  // the title, from the panel's top
};

// The filter dialog: the rows of filters on the left, the selected filter's editor on its table
// picture on the right, the reset at the top right.
struct FilterDialogStyle {
  QSize panel{320, 400};
  int rowsLeft = 15;
  int rowsTop = 60;  // the rows' and the table picture's top
  int rowsWidth = 110;
  int tableLeft = 130;
  int editorLeft = 135;
  int editorTop = 70;
  int margin = 15;  // the rows, the table and the editor keep this off the right and bottom edges
  // The reset: its label and glyph, at most half the panel less `resetRoom` wide.
  int resetGlyph = 20;  // also the reset's height
  int resetRight = 5;   // from the panel's right edge
  int resetRoom = 50;
  QMargins resetPadding{4, 0, 0, 0};
  int resetGap = 3;  // between the label and the glyph
  int resetTextPx = 12;
  // One filter row: its band, check box and name.
  int rowHeight = 30;
  int rowsGap = 2;
  qreal rowRadius = 2;
  QMargins rowPadding{4, 0, 2, 0};
  int rowGap = 4;  // between the check box and the name
  int check = 12;
  int rowMinTextPx = 8;
};

// The editors of the filter dialog: choice grids, wheels and icon lists.
struct FilterEditorStyle {
  QSize textCell{150, 20};  // a text choice
  int choiceMinTextPx = 12;
  int numberTextPx = 24;  // a number choice's digits
  int numberWeight = 700;
  int wheelHeight = 100;
  int wheelTextPx = 15;
  int slotSide = 15;  // free on both sides of the slot wheels
  int slotColumn = 25;
  int slotIcon = 14;
  int thresholdColumn = 40;
  int sharpnessColumn = 45;
  int melodyColumn = 130;
  int melodyTextPx = 14;
  int slotSizeIcon = 14;  // a slot-size choice's picture, centred in a `slotSizeBox` square
  int slotSizeBox = 32;
  int coatingIcon = 30;  // a coating's picture fills its square
  // An icon beside a one-line name (the bowgun's traits and ammunition).
  QSize iconNameCell{120, 24};
  QMargins iconNamePadding{2, 0, 2, 0};
  int iconNameGap = 2;
  int iconNameIcon = 24;
  int traitMinTextPx = 12;
  int ammoMinTextPx = 8;
  int sectionGap = 4;  // between the traits and the ammunition
};

// One choice of an icon selector: the view in its box, with a margin the chosen fill covers too.
struct IconSelectorStyle {
  int defaultCell = 36;  // the box of a choice whose selector gives no size
  int cellMargin = 2;
  qreal cellRadius = 8;
  qreal selectedLine = 1;  // the thin line around a chosen cell's fill
};

// The wheel of a picker filter.
struct WheelPickerStyle {
  int entryHeight = 20;
  // The band behind the selected entry and its two lines.
  int bandInset = 1;  // from the viewport's sides
  qreal bandRadius = 3;
  qreal line = 1;
  qreal lineInset = 2;  // from the band's ends
};

// The sorting dialog: the comparators as draggable rows, the direction at the bottom.
struct SortDialogStyle {
  QSize panel{320, 400};
  QMargins listAt{10, 60, 10, 60};  // the list, from the panel's edges
  QMargins listPadding{10, 0, 10, 0};
  int rowsGap = 1;
  QMargins directionAt{15, 0, 10, 10};  // the direction's box, from the left, right and bottom edges
  // One row: check box and name, the drag handle at its end, on a tinted band.
  int rowHeight = 30;
  QMargins rowPadding{5, 0, 5, 0};
  int rowGap = 5;  // between the name and the handle
  qreal rowRadius = 2;
  int check = 20;
  int handle = 20;
  int rowMinTextPx = 8;
};

// The result filter: the extra-skill tiles in a grid, the reset and update buttons below.
struct ResultFilterDialogStyle {
  QSize minPanel{320, 480};  // the panel grows with the window as far as its tiles need
  int windowMargin = 20;     // the panel keeps off the window's edges
  double tileWidth = 140;    // a tile's least width
  int gridTop = 75;
  int gridSides = 15;
  int bottom = 10;  // below the buttons
  QMargins buttonsPadding{0, 5, 0, 0};
  int buttonsGap = 10;
};

// An extra-skill tile: the icon on its frame, the name and level over the level line and count,
// and a check box when the tile has one, on a rounded tinted fill.
struct ExtraSkillTileStyle {
  QMargins margin{2, 2, 2, 2};   // around the fill
  QMargins padding{4, 4, 4, 4};  // inside it
  int gap = 4;                   // between the icon field, the texts and the check box
  qreal radius = 4;
  int iconField = 24;  // the stroke frame behind the icon
  int icon = 16;       // a skill's or a slot's
  int check = 12;
  int nameTextPx = 12;
  qreal nameStroke = 2.5;
  int nameGap = 4;   // between the name and the level
  int nameLines = 2;  // a long name wraps, at the same size, before it is cut short
  int lineGap = 2;   // between the name line and the level line
  int countGap = 2;  // between the level line and the count
  int countTextPx = 10;
  int countWeight = 600;
  // A slot's size over its icon, at the field's bottom right.
  int slotLevelTextPx = 9;
  int slotLevelWeight = 800;
  qreal slotLevelStroke = 2;
  QMargins slotLevelAt{0, 0, 1, 0};
};

// The build's name bar: the framed icon, the name or its field, and the clear or edit glyph.
struct BuildNameBarStyle {
  int height = 35;
  int hintWidth = 240;  // the width the bar asks for
  QMargins padding{3, 0, 10, 0};
  int nameLeft = 50;  // where the name starts
  int iconFrame = 32;
  int icon = 20;
  int clearGlyph = 20;
  int pencilFrame = 24;
  int pencilGlyph = 16;
  qreal nameStroke = 3;
  qreal radius = 5;
  qreal hairline = 0.2;
  int patternInset = 5;  // the pattern under the name, from both ends
};

// The save-build dialog: the title and name bar over the icon and colour pickers.
struct SaveBuildDialogStyle {
  int side = 320;    // the panel is a square
  int padding = 10;  // the title, the name bar and the pickers from the panel's edges
  int titleHeight = 28;
  qreal titlePt = 16;
  int nameBarTop = 40;
  QSize picker{150, 230};
  int pickerTop = 80;
  int captionHeight = 25;  // above a picker's table, the caption's text 4 less
  int captionGap = 4;
  QMargins gridAt{5, 6, 5, 6};  // the grid inside the table's ornaments
  int gridGap = 4;
  int iconCell = 28;
  int colourCell = 28;
  int colourSquare = 16;
  int colourCheckInset = 2;  // the check inside a chosen colour's square
  int iconCheck = 12;        // the check at a chosen icon's lower left
};

// The weapon tree: the painted grid of cells, the row labels at its left and the back button.
struct WeaponTreeStyle {
  QSize cell{32, 31};
  int marginX = 100;  // left and right of the grid
  int marginTop = 50;
  int marginBottom = 150;
  int connector = 7;   // the line to a cell's parent, at its left
  int stackInset = 3;  // the weapon's stack from the cell's left
  QMargins backgroundInset{1, 3, 1, 3};
  int icon = 16;  // the weapon's and the missing-weapon mark
  int mark = 14;  // the craftable mark and the element icons
  // Starting at the current weapon: the offset counts rows one higher than they are drawn, and puts
  // the cell `startShift` right of and below the middle within `startRoom` past the grid.
  qreal offsetRowHeight = 32;
  int startShift = 10;
  int startRoom = 200;
  int buttonMargin = 16;  // the back button from the corner, the labels' end above it half that
  int button = 48;        // the back button's least side
  // The row labels.
  int labelsWidth = 100;
  qreal labelHeight = 25;
  qreal labelPadding = 5;
  qreal labelRadius = 3;
  qreal labelPt = 10;
  qreal labelOneLineMinPt = 7;  // one line shrinks no further; a longer label takes two lines
  qreal labelMinPt = 6;
};

// The sharpness gauge: the coloured segments over a dark bar, the reachable part framed.
struct WeaponGaugeStyle {
  QSize size{112, 12};  // the view's, and the dark bar's
  int barLeft = 1;
  int barTop = 1;
  int barHeight = 10;
  qreal barLength = 110;  // the whole sharpness range
  qreal frameBorder = 2;
  qreal frameRadius = 2;
  qreal frameOutset = 2;  // the frame reaches this far beyond the part it marks
};

// The level line of a skill editor: one pip picture per level in a thin frame.
struct SkillPointLineStyle {
  QSize hint{150, 40};  // the size the line asks for
  int padding = 2;      // the pips from the frame
  int pipWidth = 25;
  int pipHeight = 36;
  QMargins missingPipInset{4, 10, 4, 10};  // the plain bar drawn when the pip picture is missing
  qreal frame = 0.5;
  // The level bubble above the line, moved left by `bubbleStep` per level shown.
  int bubbleLeft = 50;
  int bubbleStep = 15;
  int bubbleRise = 40;
};

// The read-only level strip: a dark cell per level with its coloured bar inside.
struct MiniSkillLineStyle {
  int pip = 12;
  int height = 5;
  qreal barWidth = 10;
  qreal barHeight = 3;
};

// The artian bar's cells: a square frame with small corner icons.
struct ArtianCellStyle {
  int cell = 32;
  int corner = 16;  // the bonus and element icons in the corners
};

// The share code's picture: the size its view asks for.
struct QrCodeViewStyle {
  QSize hint{240, 240};
};

// The share dialog: the card's preview over its option groups.
struct ShareDialogStyle {
  QSize size{640, 800};
  QMargins contentInsets{20, 60, 20, 55};
  int groupGap = 20;
  QMargins segmentsPadding{5, 5, 0, 5};
  QMargins imageButtonPadding{5, 3, 5, 3};
  int imageButtonWidth = 200;
  int shortSegment = 50;  // a resolution's or a format's
  int timeSegment = 80;
  int longSegment = 160;  // a yes-or-no choice's
};

// One kind of text of the build card, in the card's own units.
struct CardTextMetrics {
  qreal size = 14;
  qreal minSize = 0;  // the least it shrinks to on its own to fit its box; 0: it does not shrink
  qreal stroke = 0;   // 0: no outline
  int weight = 400;
};

// The build card's texts and the small parts painted beside them.
struct BuildCardStyle {
  CardTextMetrics caption{.size = 14, .minSize = 12, .weight = 700};  // a block's tab
  CardTextMetrics name{.size = 24, .minSize = 16, .stroke = 6, .weight = 700};
  CardTextMetrics skill{.size = 13, .stroke = 4};
  CardTextMetrics statLabel{.size = 14, .minSize = 10, .stroke = 4};
  CardTextMetrics statValue{.size = 16, .minSize = 14, .weight = 900};
  CardTextMetrics tileName{.size = 14, .minSize = 10, .stroke = 4, .weight = 700};
  CardTextMetrics tileLine{.size = 12, .stroke = 3};
  CardTextMetrics footer{.size = 12, .minSize = 9, .stroke = 3};
  // The skill list's and a tile's lines share one size, the largest at which all fit, down to this.
  qreal sharedLeastSize = 9;
  int skillTextInset = 4;   // a skill's caption on its band
  int lineTextGap = 10;     // a tile line's text after its icon
  int lineBandTop = 2;      // a tile line's band below the line's top
  qreal lineBandMax = 100;  // and at most this wide
  int valueGap = 8;         // a stat's value after its label
  QSize gaugePanel{116, 16};
  int gaugeInset = 2;
  int elementIcon = 24;
  int elementGap = 3;  // around an element's value
};

// The editors' rows: the icon on its frame and the outlined name; a skill group's caption band.
struct EditorRowStyle {
  int iconFrame = 24;
  QMargins iconPadding{4, 4, 4, 4};  // the icon inside the frame
  qreal nameStroke = 2.5;
  QMargins padding{2, 2, 2, 2};  // around the row's content
  QMargins groupCaptionPadding{5, 5, 5, 5};
  QMargins groupPadding{0, 1, 0, 1};
};

// The signed-out prompt in place of an editor's collections.
struct NotLoginPromptStyle {
  QMargins captionPadding{0, 15, 0, 15};
};

namespace st {
inline constexpr TableDialogStyle tableDialog{};
inline constexpr FilterDialogStyle filterDialog{};
inline constexpr FilterEditorStyle filterEditor{};
inline constexpr IconSelectorStyle iconSelector{};
inline constexpr WheelPickerStyle wheelPicker{};
inline constexpr SortDialogStyle sortDialog{};
inline constexpr ResultFilterDialogStyle resultFilterDialog{};
inline constexpr ExtraSkillTileStyle extraSkillTile{};
inline constexpr BuildNameBarStyle buildNameBar{};
inline constexpr SaveBuildDialogStyle saveBuildDialog{};
inline constexpr WeaponTreeStyle weaponTree{};
inline constexpr WeaponGaugeStyle weaponGauge{};
inline constexpr SkillPointLineStyle skillPointLine{};
inline constexpr MiniSkillLineStyle miniSkillLine{};
inline constexpr ArtianCellStyle artianCellSmall{};
inline constexpr ArtianCellStyle artianCellLarge{.cell = 64, .corner = 40};
inline constexpr ShareDialogStyle shareDialog{};
inline constexpr QrCodeViewStyle qrCodeView{};
inline constexpr BuildCardStyle buildCard{};
inline constexpr EditorRowStyle editorRow{};
inline constexpr NotLoginPromptStyle notLoginPrompt{};
}  // namespace st
