// The sizes of the weapon-tree dialog: its painted grid of cells, the row labels at its left and
// the back button. The grid, the row header and the dialog that places both read them, so the
// labels stay level with their rows and the start offset lands on the current weapon's cell.
#pragma once

#include <QtCore/QMargins>
#include <QtCore/QSize>
#include <QtCore/QtGlobal>

#include "ui/kit/theme_tokens.h"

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
  // The row labels, their font sizes in points.
  int labelsWidth = 100;
  qreal labelHeight = 25;
  qreal labelPadding = tok::gapSmall;
  qreal labelRadius = 3;
  qreal labelPt = 10;
  qreal labelOneLineMinPt = 7;  // one line shrinks no further; a longer label takes two lines
  qreal labelMinPt = 6;
};

namespace st {
inline constexpr WeaponTreeStyle weaponTree{};
}  // namespace st
