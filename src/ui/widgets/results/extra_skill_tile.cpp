/*
 * Builds one extra-skill tile from its code. The code is split into a key, a level and a slot
 * flag. The icon, name, level text and level caps then come from either the slot kind or the
 * skill's table row. These are laid out as an icon stack, a text column holding the name row and
 * the level line, and an optional check box, all inside a rounded DecoratedBox. For a slot, the
 * level is the free-slot count drawn over the icon, and the kind's size name stands beside the
 * name.
 */
#include "ui/widgets/results/extra_skill_tile.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

#include "base/buildsim/records/extra_skill_code.h"
#include "domain/buildsim/summaries/summary_rows.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/skill_row.h"
#include "ui/kit/controls_check_box.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/outlined_text.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/wiki/wiki_blocks.h"
#include "ui/widgets/gear/mini_skill_point_line.h"

namespace extra_skill_tile {

QWidget* build(std::int64_t code, std::int64_t wantedLevel, const Options& options) {
  const std::int64_t key = extra_skill::keyOf(code);
  const std::int64_t level = extra_skill::levelOf(code);
  const bool slot = extra_skill::isSlot(code);
  QWidget* icon = nullptr;
  QString name;
  QString levelText;  // kept beside the name so a long name never hides it
  // The caps stay 7 for slots and for codes that have no table row.
  std::int64_t capMin = 7, capMax = 7;
  if (slot) {
    const auto k = static_cast<int>(extra_skill::slotKind(code));
    icon = shared_widgets::buildSlotIcon(k, 16);
    name = QString::fromStdString(Local::getEmptySlotName(k));
    levelText = QString::fromStdString(Local::getDecorSizeName(k));
    // Slots have no wanted level, so 0 is passed to the level line in its place.
    wantedLevel = 0;
  } else if (const DataTDRow* row = summary_rows::skillRow(key)) {
    icon = shared_wiki_widgets::assetRefImage(SkillRow::icon(*row));
    icon->setFixedSize(16, 16);
    name = QString::fromStdString(Local::getSkillName(key));
    levelText = QString::number(level);
    capMin = SkillRow::levelCapMin(*row);
    capMax = SkillRow::levelCapMax(*row);
  } else {
    // A key with no row shows the raw code as its name, with no icon, no level text and both caps
    // at 7.
    name = QString::number(code);
  }

  auto* iconField = new StackBox();
  iconField->addLayer(SharedGame::strokeIconBg());
  if (icon) iconField->addLayer(icon, Qt::AlignCenter);
  if (slot) {
    OutlinedText::Options o;
    // A thin dark outline keeps the white count readable on the light slot picture.
    o.strokeWidth = 2;
    o.strokeColor = SharedColor::primaryColor;
    o.style = TextStyle().withColor(SharedColor::contrastColor).withSize(9).withWeight(800);
    o.alignment = Qt::AlignRight | Qt::AlignBottom;
    // The free-slot count sits at the icon's lower right, 1 px in from the right edge.
    iconField->addLayer(new OutlinedText(QString::number(level), o), {}, QMargins(0, 0, 1, 0));
  }
  iconField->setFixedSize(24, 24);

  OutlinedText::Options nameStyle;
  nameStyle.strokeWidth = 2.5;
  nameStyle.strokeColor = SharedColor::primaryColor;
  nameStyle.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  nameStyle.style = AppTheme::cur().label.withColor(SharedColor::contrastColor).withSize(12);
  // A name wider than the tile ends in "…" (the kit's rule); the level stays whole after it.
  auto* label = new OutlinedText(name, nameStyle);
  label->setObjectName("name");
  // The Ignored horizontal policy lets the layout squeeze the name below its size hint, so the
  // level label beside it keeps its full width.
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* nameRow = new QHBoxLayout();
  nameRow->setContentsMargins(0, 0, 0, 0);
  nameRow->setSpacing(4);
  nameRow->addWidget(label, 1);
  if (!levelText.isEmpty()) {
    auto* levelLabel = new OutlinedText(levelText, nameStyle);
    levelLabel->setMinimumWidth(levelLabel->sizeHint().width());
    nameRow->addWidget(levelLabel);
  }
  auto* text = new QVBoxLayout();
  text->setContentsMargins(0, 0, 0, 0);
  text->setSpacing(2);
  text->addLayout(nameRow);
  // The line shows the level clamped to the least cap: level 9 with capMin 5 shows 5, and a slot
  // code with 3 shows 3 against 7.
  const auto shown = static_cast<int>(std::min(level, capMin));
  auto* lineRow = new QHBoxLayout();
  lineRow->setContentsMargins(0, 0, 0, 0);
  lineRow->setSpacing(2);
  lineRow->addWidget(new MiniSkillPointLine(shown, static_cast<int>(wantedLevel), static_cast<int>(capMin),
                                            static_cast<int>(capMax)));
  // The stretch pushes the count to the right edge.
  lineRow->addStretch(1);
  if (!options.count.isEmpty()) {
    OutlinedText::Options countStyle;
    countStyle.strokeWidth = 0;
    countStyle.alignment = Qt::AlignRight | Qt::AlignBottom;
    countStyle.style = TextStyle().withColor(SharedColor::primaryColor).withSize(10).withWeight(600);
    auto* count = new OutlinedText(options.count, countStyle);
    count->setObjectName("count");
    // A count is never shortened: it keeps its whole width beside the level line.
    count->setMinimumWidth(count->sizeHint().width());
    lineRow->addWidget(count);
  }
  text->addLayout(lineRow);

  auto* content = new QWidget();
  content->setAttribute(Qt::WA_TranslucentBackground);
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(4, 4, 4, 4);
  row->setSpacing(4);
  row->addWidget(iconField);
  row->addLayout(text, 1);
  // The check box appears only when `checked` holds a value, and it shows that value.
  if (options.checked) {
    auto* box = new SharedCheckBox(*options.checked);
    box->setFixedSize(12, 12);
    row->addWidget(box);
  }

  BoxDecoration d;
  d.fill = options.background;
  d.radii = BoxDecoration::all(4);
  // The content sits 2 px inside a background of the given colour with 4-px corners.
  return new DecoratedBox(content, d, {}, QMargins(2, 2, 2, 2));
}

}  // namespace extra_skill_tile
