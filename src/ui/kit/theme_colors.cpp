/*
 * Maps each PaletteRole to one of SharedColor's nine static colours through a table kept in enum
 * order, so `of` and `changeColor` reach the same storage. `assignDefaults` fills all nine, and
 * `changeColor` overwrites one and then rebuilds the shared colour state.
 */
#include "ui/kit/theme_colors.h"

#include "ui/kit/shared_game.h"
#include "ui/kit/theme_palette.h"

namespace {

QColor& paletteSlot(PaletteRole role) {
  // The entries follow PaletteRole's order, because the role's value indexes this array directly;
  // the role must be one of the nine enumerators.
  static QColor* const palette[] = {
      &SharedColor::primaryColor,  &SharedColor::primaryColorActive, &SharedColor::accentColor,
      &SharedColor::contrastColor, &SharedColor::inactiveColor,      &SharedColor::backgroundColor,
      &SharedColor::infoColor,     &SharedColor::selectColor,        &SharedColor::highlightSelectColor};
  return *palette[static_cast<std::size_t>(role)];
}

}  // namespace

void SharedColor::assignDefaults() {
  primaryColor = palette::primaryBrown;
  primaryColorActive = palette::crimson;
  accentColor = QColor::fromRgba(0xFFFFA40E);
  contrastColor = palette::white;
  inactiveColor = QColor::fromRgba(0xFF5E5E5E);
  backgroundColor = QColor::fromRgba(0x366D481F);
  infoColor = QColor::fromRgba(0xFF808080);
  selectColor = QColor::fromRgba(0x5800BFFF);
  highlightSelectColor = QColor::fromRgba(0x5800F900);
}

const QColor& SharedColor::of(PaletteRole role) {
  return paletteSlot(role);
}

void SharedColor::changeColor(int index, const QColor& color) {
  // The editor offers the first eight roles; the ninth has no tile there.
  if (index < 0 || index >= static_cast<int>(PaletteRole::highlightSelect)) return;
  // The colour is stored before the rebuild so that the repaint reads the new value.
  paletteSlot(static_cast<PaletteRole>(index)) = color;
  SharedGame::colorState().rebuild();
}
