// The sizes the search-option cards share: the card around every option, and the gear line that
// the weapon option and the gear options draw.
#pragma once

#include <QtCore/QMargins>
#include <QtCore/QtGlobal>

#include "ui/kit/theme_tokens.h"

// A search option's card: a coloured band with the title and the fold arrow, the body below it.
struct OptionCardStyle {
  int bandMinHeight = 30;
  QMargins bandPadding{tok::gapSmall, tok::gapSmall, tok::gapSmall, tok::gapSmall};
  qreal bandBorder = tok::hairline;
  qreal radius = tok::cornerLarge;  // the band's corners, only its top ones while the card is unfolded
  int arrow = 16;
  int titleGap = 2;  // between the title and the arrow
  int resetTextPx = tok::textBody;
  QMargins resetInset{0, 0, 2, 0};  // the reset link from the band's right end
  QMargins bodyPadding{tok::gap, tok::gap, tok::gap, tok::gap};
  int bodyGap = tok::gapSmall;           // between the lines of a body
  int captionMinTextPx = tok::textTiny;  // titles, labels and button captions shrink to one line down to this
  // The main-style button at the foot of a body; the search page's tool buttons too.
  int buttonMaxWidth = 120;
  QMargins buttonMargin{0, tok::gap, 0, 0};
};

// A gear line of an option card: the framed icon with its check, the outlined name and a
// template's slots; a template's slot also stands alone in the template chooser.
struct OptionGearStyle {
  int frame = 32;  // the icon's frame, and the name line's height
  int icon = 24;
  int check = 12;
  int nameGap = 20;  // between the icon and the name
  qreal nameStroke = tok::thickOutline;
  int slotsGap = 4;  // between the name and a template's slots, and between the slots
  int slotFrame = 24;
  int slotIcon = 16;
};

namespace st {
inline constexpr OptionCardStyle optionCard{};
inline constexpr OptionGearStyle optionGear{};
}  // namespace st
