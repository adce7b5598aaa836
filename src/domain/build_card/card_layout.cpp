/*
 * Computes every box of the build card in fixed 1280 × 720 canvas units from a few constants,
 * keeping no state of its own. cardBlocks places the name, skills, statistics and gear blocks for
 * the chosen layout, and captioned splits a block into its tab row, bordered panel and inside. The
 * cell, column, tile and line functions then divide those insides further, so callers chain them
 * from the outside in, for example cardBlocks → captioned → gearColumns → gearTiles → tileParts →
 * lineRect. fitCanvas is the only step that maps the canvas onto a real output size.
 */
#include "domain/build_card/card_layout.h"

#include <algorithm>

namespace build_card {
namespace {

constexpr double kEdge = 35;
constexpr double kBlockWidth = 600;
constexpr double kNameHeight = 115;
constexpr double kLogoHeight = 360;
constexpr double kLogoWidthReversed = 200;
constexpr double kGearColumnWidth = 300;
constexpr double kNameRowHeight = 48;
constexpr double kCellIcon = 32;
constexpr double kTextLineHeight = 16;

}  // namespace

CanvasFit fitCanvas(double width, double height) {
  // The smaller ratio keeps the whole canvas inside the box, and the clamp turns a negative size
  // into scale 0; e.g. 1920 × 1200 gives min(1.5, 1.667) = 1.5, a 1920 × 1080 canvas and the
  // offset (0, 60).
  const double scale = std::max(0.0, std::min(width / kCanvasWidth, height / kCanvasHeight));
  return {scale, (width - kCanvasWidth * scale) / 2, (height - kCanvasHeight * scale) / 2};
}

CardBlocks cardBlocks(int withLogo, int revertLayout) {
  CardBlocks b;
  b.logo = withLogo != 0;
  if (revertLayout == 0) {
    b.name = {kEdge, kEdge, kBlockWidth, kNameHeight};
    b.skills = {kEdge, 150, kBlockWidth, 315};
    b.stats = {kEdge, 465, kBlockWidth, 220};
    // Flush with the right margin: 1280 − 35 − 600 = 645, and 35 + 650 = 685 leaves the same 35 at
    // the bottom.
    b.gear = {kCanvasWidth - kEdge - kBlockWidth, kEdge, kBlockWidth, 650};
    return b;
  }
  // Text blocks on the right, 10 units further in than the gear block on the other side; the
  // name makes room for the logo at the top right.
  constexpr double x = 635;
  // With the logo the name block ends at 635 + 400 = 1035, just before the reversed logo, which
  // starts at 1280 − 35 − 200 = 1045.
  b.name = {x, kEdge, b.logo ? 400.0 : kBlockWidth, kNameHeight};
  b.skills = {x, 150, kBlockWidth, 315};
  b.stats = {x, 465, kBlockWidth, 220};
  b.gear = {kEdge, kEdge, kBlockWidth, 650};
  b.gearColumnsSwapped = true;
  return b;
}

CardRect logoRect(int revertLayout, double aspect) {
  // A zero or negative aspect falls back to 1, so the reversed rect never divides by zero or gets
  // a negative height.
  if (aspect <= 0) aspect = 1;
  if (revertLayout == 0) return {75, 135, kLogoHeight * aspect, kLogoHeight};
  return {kCanvasWidth - kEdge - kLogoWidthReversed, kEdge, kLogoWidthReversed, kLogoWidthReversed / aspect};
}

CardRect footerRect() {
  // Ends 30 units from the right edge, with its bottom 9 above the canvas bottom: y = 720 − 9 − 16
  // = 695.
  return {kCanvasWidth - 30 - 260, kCanvasHeight - 9 - kTextLineHeight, 260, kTextLineHeight};
}

CardRect trademarkRect() {
  return {40, kCanvasHeight - 11 - kTextLineHeight, 600, kTextLineHeight};
}

Captioned captioned(const CardRect& block) {
  // The extra kPanelBorder on the right is the panel's margin; e.g. a 600-wide block gives an
  // inner width of 600 − 2 − 3 = 595, and an inside width of 593.
  const CardRect inner =
      block.inset(kBlockPadding, kBlockPadding, kBlockPadding + kPanelBorder, kBlockPadding);
  Captioned c;
  c.tabArea = {inner.x, inner.y, inner.w, kTabHeight};
  c.panel = {inner.x, inner.y + kTabHeight, inner.w, inner.h - kTabHeight};
  c.inside = c.panel.inset(kPanelBorder, kPanelBorder, kPanelBorder, kPanelBorder);
  return c;
}

NameRow nameRow(const CardRect& nameBlock) {
  // Centres the 48-high row in the block; for the 115-high name block the row starts 33.5 down.
  const double y = nameBlock.y + (nameBlock.h - kNameRowHeight) / 2;
  NameRow row;
  row.iconBackground = {nameBlock.x, y, kNameRowHeight, kNameRowHeight};
  // The 36 icon inset by 6 sits centred on the 48 background.
  row.icon = {nameBlock.x + 6, y + 6, 36, 36};
  const double textX = nameBlock.x + kNameRowHeight + 25;
  row.name = {textX, y, nameBlock.right() - textX, kNameRowHeight};
  return row;
}

CardRect skillCell(const CardRect& inside, int column, int row) {
  return skillCell(inside, kSkillColumns, column, row);
}

int skillColumnsFor(std::size_t listed) {
  // A ceiling division of the listed count, capped at 36, by 9 rows; e.g. 10 skills give (10 + 8)
  // / 9 = 2 columns, 30 give 4, and 0 gives 0, which the clamp raises to 2.
  const auto filled = static_cast<int>((std::min(listed, kMaxShownSkills) + kSkillRows - 1) / kSkillRows);
  return std::clamp(filled, 2, kSkillColumns);
}

CardRect skillCell(const CardRect& inside, int columns, int column, int row) {
  // max(1, columns) keeps a zero or negative column count from dividing by zero.
  const double w = inside.w / std::max(1, columns);
  const double h = inside.h / kSkillRows;
  return {inside.x + column * w, inside.y + row * h, w, h};
}

SkillCellParts skillCellParts(const CardRect& cell) {
  const double top = cell.y + (cell.h - kCellIcon) / 2;
  SkillCellParts p;
  p.iconBackground = {cell.x, top, kCellIcon, kCellIcon};
  p.icon = {cell.x + 4, top + 4, 24, 24};
  const double textX = cell.x + kCellIcon + 5;
  p.text = {textX, top + 3, cell.right() - textX - 2, 20};
  p.strip = {textX, top + 25, 84, 5};
  return p;
}

CardRect statCell(const CardRect& inside, int row, int column) {
  constexpr double kGap = 10;
  constexpr double kSide = 4;
  // Two columns between 4-unit side margins with one 10-unit gap; e.g. an inside width of 593
  // gives (593 − 8 − 10) / 2 = 287.5 each.
  const double w = (inside.w - 2 * kSide - kGap) / 2;
  const double h = inside.h / kStatRows;
  return {inside.x + kSide + column * (w + kGap), inside.y + row * h, w, h};
}

StatCellParts statCellParts(const CardRect& cell) {
  const double cy = cell.y + cell.h / 2;
  StatCellParts p;
  p.icon = {cell.x, cy - kCellIcon / 2, kCellIcon, kCellIcon};
  p.line = {cell.x + kCellIcon, cy - 14, cell.w - kCellIcon, 28};
  p.label = p.line.inset(5, 0, 20, 0);
  p.value = p.line.inset(5, 0, 20, 0);
  return p;
}

GearColumns gearColumns(const CardRect& gear, bool swapped) {
  // Swapping only exchanges the two x positions; both columns stay 300 wide, together filling the
  // 600 block.
  const double ax = swapped ? gear.x + kGearColumnWidth : gear.x;
  const double bx = swapped ? gear.x : gear.x + kGearColumnWidth;
  // Weapon and talisman each take a quarter (162.5 of 650); the QR area takes the remaining half,
  // less 5 above it.
  const double quarter = gear.h / 4;
  GearColumns c;
  c.armour = {ax, gear.y, kGearColumnWidth, gear.h};
  c.weapon = {bx, gear.y, kGearColumnWidth, quarter};
  c.talisman = {bx, gear.y + quarter, kGearColumnWidth, quarter};
  c.qr = {bx, gear.y + 2 * quarter + 5, kGearColumnWidth - 1, 2 * quarter - 5};
  return c;
}

std::vector<CardRect> gearTiles(const CardRect& inside, int count) {
  std::vector<CardRect> tiles;
  // A zero or negative count gives no tiles and no division by zero.
  if (count <= 0) return tiles;
  const double h = inside.h / count;
  // Each tile gives up 1 unit on every side, so neighbouring tiles are 2 apart.
  for (int i = 0; i < count; ++i) tiles.push_back({inside.x + 1, inside.y + i * h + 1, inside.w - 2, h - 2});
  return tiles;
}

TileParts tileParts(const CardRect& tile) {
  TileParts p;
  p.header = {tile.x, tile.y, tile.w, kTileHeader};
  p.iconBackground = {tile.x, tile.y, kCellIcon, kCellIcon};
  p.icon = {tile.x + 4, tile.y + 4, 24, 24};
  p.nameLine = {tile.x + kCellIcon, tile.y + 2, tile.w - kCellIcon, 24};
  p.name = {tile.x + kCellIcon + 20, tile.y + 4, tile.w - kCellIcon - 24, 20};
  const double top = tile.y + kTileHeader + 2;
  // The indent and two gaps come off before halving, so one gap separates the columns and the
  // other is left after the right column; e.g. a 296-wide tile gives (296 − 50 − 10) / 2 = 118.
  const double column = (tile.w - kTileIndent - 2 * kTileGap) / 2;
  p.left = {tile.x + kTileIndent, top, column, tile.bottom() - top};
  p.right = {p.left.right() + kTileGap, top, column, tile.bottom() - top};
  return p;
}

CardRect lineRect(const CardRect& column, int i) {
  return {column.x, column.y + i * kLineHeight, column.w, kLineHeight};
}

CardRect qrCodeRect(const CardRect& inside) {
  // The square's side is the smaller of the width and height less 4, never negative, centred both
  // ways.
  const double side = std::max(0.0, std::min(inside.w, inside.h) - 4);
  return {inside.x + (inside.w - side) / 2, inside.y + (inside.h - side) / 2, side, side};
}

}  // namespace build_card
