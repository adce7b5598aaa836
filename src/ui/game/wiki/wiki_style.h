// The wiki's sizes that views outside one file share: the parameter chip, which the list cards'
// attribute chips copy so both read as one kind of chip, and the text size of a skill's tip,
// which the skill list and the build page's skill options build beside the wiki's own. Everything
// else a wiki block lays out with is a constant of the file that builds it.
#pragma once

#include <QtCore/QMargins>
#include <QtCore/QSize>
#include <QtCore/QtGlobal>

#include "ui/kit/theme_tokens.h"

// The parameter chip (icon cell and outlined value) and its widget and sub-item relatives.
struct ParamChipStyle {
  QSize iconCell{20, 20};  // the stroke background behind the icon
  QSize icon{18, 18};
  int height = 24;
  QMargins frame{1, 1, 1, 1};
  QMargins valuePadding{5, 2, 5, 2};
  qreal valueStroke = tok::thickOutline;
  QMargins widgetValuePadding{3, 3, 3, 3};  // a parameter widget's value
  int widgetWidth = 150;                    // a parameter widget, and the empty value in its place
  int emptyHeight = 20;
};

// A skill's tip: its paragraphs of name, description and levels.
struct SkillTipStyle {
  int paragraphTextPx = tok::textBody;
};

namespace st {
inline constexpr ParamChipStyle paramChip{};
inline constexpr SkillTipStyle skillTip{};
}  // namespace st
