// The look every dialog panel shares: its fill, corners and hairlines, the close glyph in its
// corner and the height of its text buttons. The dialog parts paint with it; dialogs elsewhere that
// place their own button row under a panel read the button height from here, so their rows line
// up with the frames'. A dialog's own sizes stay in its file.
#pragma once

#include <QtGui/QColor>

#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"

struct DialogStyle {
  QColor fill = palette::dialogPanel;
  qreal radius = tok::cornerLarge;
  qreal hairline = tok::hairline;  // the panel's outline and the rules between buttons
  int closeGlyph = 20;
  int closeInset = 10;  // from the panel's top and right edges
  int buttonHeight = 35;
};

namespace st {
inline const DialogStyle dialog{};
}  // namespace st
