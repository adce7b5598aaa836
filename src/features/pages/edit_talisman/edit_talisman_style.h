// The sizes of the talisman editor, shared by the page and the views of its preview and groups.
#pragma once

#include <QtCore/QMargins>
#include <QtCore/QSize>
#include <QtCore/QtGlobal>

#include "ui/kit/theme_tokens.h"

// The talisman editor: the preview of the talisman over the column of its groups.
struct TalismanEditorStyle {
  int columnHeight = 2000;  // tall enough that the last group's title can reach the top
  int floatingRoom = 72;    // the band under the groups that the floating buttons stand in
  int bodyGap = 4;          // between the preview, the groups and that band
  QMargins columnPadding{8, 0, 8, 0};
  int columnGap = 6;            // between the groups
  int lineGap = 6;              // between the views of a line
  int textPx = tok::textLarge;  // an outlined label
  qreal textStroke = 2.5;
  // The preview: the talisman's name, its three skills and its slots.
  QMargins previewPadding{8, 4, 8, 0};
  int previewGap = 2;
  int previewMaxWidth = 560;  // the preview keeps its rows together on a wide window
  int nameTextPx = tok::textTitle;
  int amuletIcon = 28;
  qreal rowRadius = 4;  // a selected row's fill
  QMargins rowPadding{4, 2, 4, 2};
  int clearGlyph = 20;
  int clearBox = 24;
  int skillIcon = 24;
  QSize pips{140, 24};  // a skill's level line
  int slotIcon = 24;
  // The groups.
  int skillGridHeight = 310;
  int skillCellWidth = 150;  // at least: a longer name widens its cell
  int skillCellHeight = 28;
  qreal rarityCellWidth = 180;  // wide enough for a rarity's name in every language
  int slotsMaxWidth = 400;
  int slotsGap = 4;  // between the slots' lines
  int slotLabelMinWidth = 60;
  int slotChoice = 48;
  qreal slotChoiceRadius = 6;
  QMargins slotChoicePadding{2, 2, 2, 2};
  int kindIcon = 28;  // beside a slot's weapon check
  int optionsGap = 8;
  int resetWidth = 200;
};

namespace st {
inline constexpr TalismanEditorStyle talismanEditor{};
}  // namespace st
