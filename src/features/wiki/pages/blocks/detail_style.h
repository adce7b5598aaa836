// The sizes several detail pages share: the paragraph text of a description, skill or melody, the
// least size a one-line value shrinks to, and the element value's icon and lines.
#pragma once

#include "ui/kit/theme_tokens.h"

struct WikiDetailBodyStyle {
  int paragraphTextPx = tok::textLarge;  // a description's, skill's or melody's text
  int textMinTextPx = tok::textTiny;     // a one-line value shrinks to this before it is cut short
  int linesGap = 2;                      // between the lines of a value cell
  int elementIcon = 16;                  // an element value's icon
  int elementGap = 4;                    // between that icon and the value
};

namespace st {
inline constexpr WikiDetailBodyStyle wikiDetailBody{};
}  // namespace st
