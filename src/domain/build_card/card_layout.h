// Where everything sits on a build card: the fixed 1280 × 720 canvas, its five blocks in the
// default and the reversed layout, the caption tab and panel of a block, the skill cells, the
// statistics rows, the gear columns and the lines of a gear tile.
//
// Plain geometry in canvas units, shared by the painter and the tests: the card is laid out once
// on this canvas and only ever scaled as a whole, so every copy of it looks the same.
#pragma once

#include <cstddef>
#include <vector>

namespace build_card {

struct CardRect {
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;

  double right() const { return x + w; }
  double bottom() const { return y + h; }
  // Inset by the given amounts on the left, top, right and bottom.
  CardRect inset(double l, double t, double r, double b) const {
    return {x + l, y + t, w - l - r, h - t - b};
  }
  friend bool operator==(const CardRect&, const CardRect&) = default;
};

inline constexpr double kCanvasWidth = 1280;
inline constexpr double kCanvasHeight = 720;

// The canvas contained in a box of `width` × `height` and centred: its scale and top-left corner.
struct CanvasFit {
  double scale = 1;
  double x = 0;
  double y = 0;
};
CanvasFit fitCanvas(double width, double height);

// The five blocks of the card and the choices that go with the layout.
struct CardBlocks {
  CardRect name;
  CardRect skills;
  CardRect stats;
  CardRect gear;
  // The gear block shows the weapon column (B) before the armour column (A).
  bool gearColumnsSwapped = false;
  // The game logo block and the trademark line in the footer are drawn.
  bool logo = false;
};
CardBlocks cardBlocks(int withLogo, int revertLayout);
// The game logo for a picture of aspect `aspect` (width ÷ height): 360 high from (75, 135) in the
// default layout, 200 wide 35 in from the top right corner in the reversed one.
CardRect logoRect(int revertLayout, double aspect);

// The footer's application line and the trademark line: their boxes, the text centred or on
// their bottom edge.
inline constexpr double kBandHeight = 35;
inline constexpr double kDecorLineInset = 6;
inline constexpr double kDecorLineHeight = 22;
CardRect footerRect();
CardRect trademarkRect();

// A captioned block: the caption tab over the panel, inside the block's 2 units of padding and
// with the panel's 1 unit of margin on the right.
inline constexpr double kBlockPadding = 2;
inline constexpr double kTabHeight = 20;
inline constexpr double kPanelBorder = 1;
struct Captioned {
  CardRect tabArea;  // the row the tab sits in; the tab is as wide as its text needs
  CardRect panel;    // with its border
  CardRect inside;   // inside the border
};
Captioned captioned(const CardRect& block);
// The caption tab's text box: 10 in from the left, 3 from the top and bottom, `rightPadding`
// from its right (20, or 40 for the QR caption); the tab is at most the area's width.
inline constexpr double kTabTextLeft = 10;
inline constexpr double kTabTextVertical = 3;
inline constexpr double kTabTextRight = 20;
inline constexpr double kQrTabTextRight = 40;

// The name block's row: the icon background (48) with the build icon (36) on it, and the name
// 25 units after the icon.
struct NameRow {
  CardRect iconBackground;
  CardRect icon;
  CardRect name;
};
NameRow nameRow(const CardRect& nameBlock);

// The skills panel: up to 4 columns of 9 cells, filled column by column.
inline constexpr int kSkillColumns = 4;
inline constexpr int kSkillRows = 9;
inline constexpr std::size_t kMaxShownSkills = kSkillColumns * kSkillRows;
// The listed skill a cell shows: column × 9 + row.
constexpr std::size_t cellSkillIndex(int column, int row) {
  return static_cast<std::size_t>(column * kSkillRows + row);
}
CardRect skillCell(const CardRect& inside, int column, int row);
// The columns a list of that many skills takes: as many as it fills, at least 2 and at most 4, so
// that names have the panel's width rather than a quarter of it beside empty columns.
int skillColumnsFor(std::size_t listed);
// The cell of a panel of `columns` equal columns.
CardRect skillCell(const CardRect& inside, int columns, int column, int row);
// Inside a cell: the icon background (32) with the icon (24), the name line and the level strip.
struct SkillCellParts {
  CardRect iconBackground;
  CardRect icon;
  CardRect text;   // 20 high, 5 in from the icon, 3 from the top
  CardRect strip;  // 5 high under the text, 5 in from the icon
};
SkillCellParts skillCellParts(const CardRect& cell);

// The statistics panel: 6 rows of two cells with a 10-unit gap.
inline constexpr int kStatRows = 6;
CardRect statCell(const CardRect& inside, int row, int column);
struct StatCellParts {
  CardRect icon;   // 32 × 32
  CardRect line;   // the card-line band, 28 high, after the icon
  CardRect label;  // 5 in from the band's left
  CardRect value;  // ending 20 before the band's right edge
};
StatCellParts statCellParts(const CardRect& cell);

// The gear block's columns: armour (A), and weapon, talisman and QR stacked (B).
struct GearColumns {
  CardRect armour;
  CardRect weapon;
  CardRect talisman;
  CardRect qr;  // after its 5 units of padding above and 1 on the right
};
GearColumns gearColumns(const CardRect& gear, bool swapped);
// The rows of a gear column's panel, sharing its height equally, each with 1 unit of padding.
std::vector<CardRect> gearTiles(const CardRect& inside, int count);

// A gear tile: the header line with its icon, and the two columns of 16-unit lines under it.
inline constexpr double kTileHeader = 28;
inline constexpr double kTileIndent = 50;
inline constexpr double kTileGap = 5;
inline constexpr double kLineHeight = 16;
struct TileParts {
  CardRect header;          // 28 high
  CardRect iconBackground;  // 32 × 32 at the tile's top left
  CardRect icon;            // 24 × 24
  CardRect nameLine;        // the line band after the icon
  CardRect name;            // 20 units after the icon
  CardRect left;            // the left column of lines
  CardRect right;           // the right column of lines
};
TileParts tileParts(const CardRect& tile);
// Line i (from 0) of a column.
CardRect lineRect(const CardRect& column, int i);

// The QR block's code: 240 × 240 units scaled to fit the panel, centred in it.
CardRect qrCodeRect(const CardRect& inside);
// The quiet margin inside the code's box, in the box's units.
inline constexpr double kQrQuietMargin = 10;
inline constexpr double kQrBox = 240;

}  // namespace build_card
