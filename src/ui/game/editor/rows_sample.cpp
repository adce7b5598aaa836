/*
 * Builds a fixed sample page that shows the editor rows and the shared kit widgets side by side
 * over the premium table background. The left column holds the four skill-group captions, each
 * followed by a common item row, then check options, the select-all control, member titles and
 * tooltip bubbles. The right column holds the sign-in prompt. Every callback here is an empty
 * lambda, so a tap only triggers the widgets' own visual response.
 */
#include "ui/game/editor/rows_sample.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include "ui/game/editor/shared_editor.h"
#include "ui/kit/image_views.h"
#include "ui/kit/press_tooltip.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_image.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/stack_box.h"

QWidget* buildKitRowsSample() {
  auto* content = new QWidget();
  content->setAttribute(Qt::WA_TranslucentBackground);
  auto* columns = new QHBoxLayout(content);
  columns->setContentsMargins(12, 12, 12, 12);
  columns->setSpacing(16);

  auto* left = new QVBoxLayout();
  left->setSpacing(2);
  // Group indices 0 to 3 cover the four skill groups; each one is followed by a row named "Row 1"
  // to "Row 4" with game icons 1 to 4, because the icon index is group + 1.
  for (int group = 0; group < 4; ++group) {
    left->addWidget(shared_editor::buildEditorSkillGroup(group));
    left->addWidget(shared_editor::buildEditorCommonItem(QString("Row %1").arg(group + 1),
                                                         SharedGame::getGameIcon(group + 1), [] {}));
  }
  left->addSpacing(12);
  left->addWidget(shared_widgets::buildCheckOption("Checked option", true, [](bool) {}));
  left->addWidget(shared_widgets::buildCheckOption("Unchecked option", false, [](bool) {}));
  left->addWidget(shared_widgets::buildSelectAll(false));
  left->addSpacing(12);
  left->addWidget(shared_widgets::buildMemberTitle("Member title"));
  left->addWidget(shared_widgets::buildMemberTitle("Bold member title", true, 24));
  left->addSpacing(12);
  auto* bubbles = new QHBoxLayout();
  bubbles->addWidget(PressTooltip::buildBubble("Tooltip <b>bubble</b>", {}));
  TooltipOptions wide;
  wide.width = 160;
  bubbles->addWidget(PressTooltip::buildBubble("Fixed width", wide));
  // A bubble with empty text shows how a bubble lays out with no content beside the plain and
  // fixed-width ones.
  bubbles->addWidget(PressTooltip::buildBubble("", {}));
  bubbles->addStretch(1);
  left->addLayout(bubbles);
  left->addStretch(1);
  // Both columns get stretch 1, so the rows column and the sign-in prompt split the width evenly.
  columns->addLayout(left, 1);

  columns->addWidget(shared_widgets::buildNotLogin(), 1);

  // The stack paints the background picture first and then the transparent content layer above it.
  auto* page = new StackBox();
  page->addBackground(SharedImage::imgTableBGPremium());
  page->addLayer(content);
  return page;
}
