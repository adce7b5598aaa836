// The sizes of the wiki's recurring rows and panels, as style structs with their defaults.
//
// Like theme_metrics.h for the kit's controls: a wiki view reads "a gear card's icon square" or
// "a parameter chip's value padding" from here instead of writing pixels where it lays itself out.
// The defaults are the views' usual look; the named instances in `st` are what the views read.
#pragma once

#include <QtCore/QMargins>
#include <QtCore/QSize>

// A watermark icon behind a list tile's name, centred on a square box of side `box` placed `top`
// from the tile's top and `right` from its right edge.
struct TileWatermarkStyle {
  int iconSize = 120;
  int top = -25;
  int right = 70;
  int box = 50;
};

// The list row: star icon, the framed tile with the name, and in choose mode the book cell.
struct ListTitleStyle {
  int height = 60;
  QMargins namePadding{16, 0, 15, 0};  // the name column inside the tile
  QMargins frame{2, 2, 2, 2};          // around the tile's border
  int bookCellWidth = 30;              // the book cell is this wide and the row's height tall
  int bookIcon = 16;
  TileWatermarkStyle watermark{};
  TileWatermarkStyle chooseWatermark{.iconSize = 160, .top = -55, .right = 80};
};

// The gear cards (armour piece, related gear): the icon square and slots on the left, the heading
// and the skill lines on the right.
struct GearCardStyle {
  int iconSquare = 52;           // the stroke-framed square of the gear's icon
  int armorIcon = 40;            // an armour piece's icon inside that square
  QMargins padding{2, 2, 2, 2};  // inside the panel
  int nameTextPx = 16;
  int nameWeight = 700;
  int valueGap = 8;  // after the heading's value, before the card's edge
  // One skill line of the card.
  int skillIcon = 20;
  int skillNameGap = 3;                    // between the skill's icon and its name
  QMargins skillLevelPadding{3, 0, 3, 0};  // around "Lv n"
  int skillLevelTextPx = 12;
  QMargins skillPadding{5, 5, 5, 5};  // inside a skill line's panel
};

// The series-skill card: a picture background with the icon, the outlined name, the five part marks
// and the level lines laid at fixed places over it.
struct SetSkillCardStyle {
  int height = 139;
  int separatorHeight = 20;
  QMargins separatorAt{8, 0, 8, 0};
  int icon = 53;
  QMargins iconAt{8, 5, 0, 0};
  int nameTextPx = 20;
  qreal nameStroke = 4;
  QMargins nameAt{65, 8, 8, 0};
  int partGap = 5;  // on each side of a part mark
  QMargins partsAt{60, 38, 0, 0};
  int detailsHeight = 70;
  QMargins detailsAt{30, 73, 30, 0};
  // One level line of the details.
  QSize levelBadge{26, 20};
  int levelBadgeTextInset = 6;
  int levelBadgeIndent = 20;
  int levelTextPx = 12;
  int levelWeight = 700;
  int levelNameTextPx = 16;
  int levelNameWeight = 700;
};

// A monster-material row: the monster's icon square, its name and ranks over the source and count,
// the drop rate at the end.
struct MonsterMatStyle {
  int iconSquare = 48;
  int iconInset = 3;
  int lineHeight = 20;  // of the name line and of the source line
  int nameMinWidth = 50;
  int nameMaxWidth = 150;
  int nameMinTextPx = 8;
  int sourceTextPx = 12;
  int sourceWeight = 800;
  int sourceMinTextPx = 6;
  int rateGap = 8;  // after the rate, before the panel's edge
  QMargins padding{2, 2, 2, 2};
};

// An item row: icon, name and count, the right-hand text.
struct ItemRowStyle {
  QMargins padding{5, 0, 5, 0};
  int icon = 20;
  int nameMinTextPx = 8;
  int suffixGap = 4;  // between the name and its count
  int rightMinTextPx = 12;
};

// The parameter chip (icon cell and outlined value) and its widget and sub-item relatives.
struct ParamChipStyle {
  QSize iconCell{20, 20};  // the stroke background behind the icon
  QSize icon{18, 18};
  int height = 24;
  QMargins frame{1, 1, 1, 1};
  QMargins valuePadding{5, 2, 5, 2};
  qreal valueStroke = 3;
  QMargins widgetValuePadding{3, 3, 3, 3};  // a parameter widget's value
  int widgetWidth = 150;                    // a parameter widget, and the empty value in its place
  int emptyHeight = 20;
};

// The sub-item line: a small icon and an outlined label over a stroke band.
struct SubItemStyle {
  int height = 16;
  QMargins padding{0, 1, 0, 1};
  int icon = 16;
  int bandTop = 2;  // the stroke band, from the line's top
  int bandWidth = 100;
  int bandHeight = 14;
  int labelIndent = 10;
  int labelMinWidth = 90;
  qreal labelStroke = 3;
};

// The other small wiki parts.
struct WikiPartsStyle {
  QMargins groupPadding{0, 5, 0, 5};       // around a group heading
  int footerIconGap = 4;                   // a footer button's label clear of its icon
  QMargins separatorPadding{3, 3, 3, 3};   // around the gradient separator line
  int separatorLine = 1;                   // the gradient line's height
  qreal textStroke = 3;                    // the outline of the wiki's common texts
  int rankStar = 12;                       // a rank's stars, each half over the one before
  QMargins skillLevelPadding{5, 5, 5, 0};  // around a skill-level text
  int ammoIcon = 20;
  int ammoTextPx = 12;
  int paragraphTextPx = 12;  // the skill tip's paragraphs
};

// A detail page's collapsible group: the caption band with its text and open/closed arrow.
struct CaptionBandStyle {
  int width = 300;  // the band picture
  QSize caption{200, 30};
  QMargins captionPadding{5, 5, 5, 5};
  int arrow = 20;
  int arrowAt = 270;                  // the arrow, from the band's left end
  QMargins padding{0, 1, 0, 1};       // above and below the band
  QMargins groupPadding{0, 2, 0, 2};  // around the whole group
  int subCaptionTextPx = 14;          // a sub-group's caption on its divider
  QMargins subPadding{8, 10, 8, 10};  // around a sub-group's divider
};

// A detail property: the caption cell and the value cell side by side.
struct PropertyStyle {
  int minHeight = 24;
  int captionWidth = 100;
  QMargins captionPadding{8, 5, 8, 2};
  int captionMinTextPx = 6;
  qreal border = 0.6;  // both cells' frame
  QMargins valuePadding{2, 2, 2, 2};
  QMargins valueTextPadding{0, 3, 0, 0};
  int valueMinTextPx = 8;
  int rarityTextPx = 12;
  int rarityWeight = 600;
  qreal rarityStroke = 4;
};

// A related-entry row: the icon cell, the name with its tags, and the value at the end.
struct RelatedEntryStyle {
  int iconCell = 36;
  int icon = 28;
  qreal iconNumStroke = 3;
  QMargins iconNumAt{0, 0, 3, 3};  // the count over the icon, from the cell's bottom-right
  int nameGap = 5;                 // between the icon cell and the name
  int tagGap = 5;                  // after a tag
  int valueGap = 8;                // after the value, and after a quest's level
  QMargins padding{2, 2, 2, 2};
  int questStar = 16;
  int questLevelTextPx = 12;
  int questLevelWeight = 700;
  int recipeArrow = 20;  // between a recipe's inputs and outputs
};

// Table cells, and the tip line with its icon.
struct DetailCellStyle {
  QMargins padding{3, 3, 3, 3};
  QMargins margin{1, 1, 1, 1};
  int width = 60;  // a simple table's cell
  int minTextPx = 8;
  QMargins tipPadding{5, 5, 5, 5};
  QMargins tipIconPadding{1, 1, 6, 1};
  int tipEndGap = 10;  // after the tip's text
  int tipTextPx = 14;
};

// The bowgun's part lines and ammunition table.
struct AmmoTableStyle {
  int icon = 16;    // a part's, an ammunition's and the rapid-fire mark
  int iconGap = 4;  // between an icon and its name
  int minTextPx = 8;
  int rowMinHeight = 24;
  QMargins rowPadding{0, 2, 0, 2};  // a row's and the header's
  int valueTextPx = 16;
  int rapidMarkEnd = 15;  // after a capacity's rapid-fire mark
  int headerNameInset = 12;
  int legendHeight = 20;
  int legendGap = 3;  // between the legend's mark and its text
  int legendTextPx = 12;
  QMargins legendPadding{3, 0, 3, 0};
  int tipTextPx = 12;
  int sectionGap = 2;  // between the part lines and sliders, and between the section's blocks
};

// The star in an entry's corner: a rimmed star, shimmering while the entry is starred, in a round
// tap area laid over the entry's icon.
struct StarIconStyle {
  int star = 22;
  int rim = 24;  // the star behind it that draws the rim, and the box of both
  qreal radius = 10;
  int padding = 5;  // the tap area around the star
  int compactPadding = 3;
  int compactOffset = -5;  // a list row's star reaches this far past the icon's corner
};

// The sheet tables (sharpness, motion values): rows of fixed-height cells after a row header.
struct SheetTableStyle {
  int rowHeight = 24;
  QMargins cellPadding{1, 1, 1, 1};
  int cellSlack = 1;  // a cell is this much wider than its content
  QMargins headerPadding{5, 0, 5, 0};
  int headerTextHeight = 16;
};

namespace st {
inline constexpr StarIconStyle starIcon{};
inline constexpr SheetTableStyle sheetTable{};
inline constexpr AmmoTableStyle ammoTable{};
inline constexpr CaptionBandStyle captionBand{};
inline constexpr PropertyStyle property{};
inline constexpr RelatedEntryStyle relatedEntry{};
inline constexpr DetailCellStyle detailCell{};
inline constexpr ListTitleStyle listTitle{};
inline constexpr GearCardStyle gearCard{};
inline constexpr SetSkillCardStyle setSkillCard{};
inline constexpr MonsterMatStyle monsterMat{};
inline constexpr ItemRowStyle itemRow{};
inline constexpr ParamChipStyle paramChip{};
inline constexpr SubItemStyle subItem{};
inline constexpr WikiPartsStyle wikiParts{};
}  // namespace st
