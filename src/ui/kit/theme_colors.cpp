#include "ui/kit/theme_colors.h"

#include "ui/kit/shared_game.h"

void SharedColor::assignDefaults() {
  primaryColor = QColor::fromRgba(0xFF2E1C08);
  primaryColorActive = QColor::fromRgba(0xFF992046);
  accentColor = QColor::fromRgba(0xFFFFA40E);
  contrastColor = QColor::fromRgba(0xFFFFFFFF);
  inactiveColor = QColor::fromRgba(0xFF5E5E5E);
  backgroundColor = QColor::fromRgba(0x366D481F);
  infoColor = QColor::fromRgba(0xFF808080);
  selectColor = QColor::fromRgba(0x5800BFFF);
  highlightSelectColor = QColor::fromRgba(0x5800F900);
}

void SharedColor::changeColor(int index, const QColor& color) {
  QColor* const palette[] = {&primaryColor,  &primaryColorActive, &accentColor, &contrastColor,
                             &inactiveColor, &backgroundColor,    &infoColor,   &selectColor};
  if (index < 0 || index >= static_cast<int>(std::size(palette))) return;
  *palette[index] = color;
  SharedGame::colorState().rebuild();
}
