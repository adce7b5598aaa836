// The kit's styles that several files read, as style structs with their defaults.
//
// A style lives with the code that lays out with it: a look one file uses is that file's constants
// (the search field's, the badge's, the shared builders' buttons and tags), a widget whose
// declarations need a size names it in its own header (ThemedScrollBars::kThickness,
// KeyActivation::kRingRadius), and sizes many looks share are tokens (theme_tokens.h). What stays
// here is read beyond one file: the divider's padding is the default of shared_widgets.h's divider
// builder, and the floating button's corner margin is where the page frame and the full-window
// selectors place the button shared_widgets builds. Each has one instance; all is constexpr data.
#pragma once

#include <QtCore/QMargins>

#include "ui/kit/theme_tokens.h"

// shared_widgets' dividers: gradient lines on both sides of a child, and the plain separator.
struct DividerStyle {
  int line = 1;            // a line's thickness
  int lineMaxWidth = 100;  // each line beside a child
  QMargins padding{15, 2, 15, 2};
  QMargins titlePadding{15, 10, 15, 10};  // around a section's title
  int titleMinTextPx = tok::textTiny;
};

// A floating round button: the glyph at 32 on a 56 circle, shown scaled down to 48, and where it
// stands over a page or a full-window selector.
struct FloatingButtonStyle {
  int glyph = 32;
  int circle = 56;
  int side = 48;          // as shown
  int gap = tok::gap;     // on both sides; a back button keeps it after itself only
  int cornerMargin = 16;  // from the page's edges, in its bottom start corner
};

namespace st {
inline constexpr DividerStyle divider{};
inline constexpr FloatingButtonStyle floatingButton{};
}  // namespace st
