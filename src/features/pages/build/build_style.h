// The sizes the build tab's search pages share: the pages a search fills (its results, the extra
// skills) and the search page's bottom bar read the status parts from here.
#pragma once

#include <QtCore/QMargins>
#include <QtCore/QtGlobal>

#include "ui/kit/theme_tokens.h"

// The pages a search fills (its results, the extra skills): the status comments at the top, the
// grid, the buttons at the bottom.
struct SearchStatusStyle {
  QMargins padding{tok::gapSmall, tok::gapSmall, tok::gapSmall, tok::gapSmall};  // around the page's column
  int gap = tok::gapSmall;               // between the column's parts, and between the bottom buttons
  int spinner = 15;                      // beside a comment, and inside a stop button; the info glyph too
  int statusGap = 6;                     // between a spinner or the info glyph and its text
  int commentMinTextPx = tok::textTiny;  // a comment shrinks to one line down to this
  int resultCommentsGap = 2;             // between the results' search and filter comments
  int extraHeaderGap = 4;                // between the extra skills' comment and its info line
  qreal resultCardWidth = 300;           // a column of the results' grid
  qreal extraTileWidth = 140;            // a column of the extra skills' grid
};

namespace st {
inline constexpr SearchStatusStyle searchStatus{};
}  // namespace st
