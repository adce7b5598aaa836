/*
 * Builds the tiles of the extra-skill picker. Every tile shares one selection (state) and has one
 * refresher per code (ref); a tile is a FlowWidget bound to its code's refresher. Tapping a tile
 * asks the selection which codes changed and rebuilds only those tiles. buildSkillItem draws
 * either a slot code or a skill code: an icon (with a level count for slots), the name and level
 * in outlined text, a point line, a check box on activated tiles, and a background that follows
 * the tile's status. entries picks the codes to show from the simulator's extra skills and the
 * activated set.
 */
#include "pages/build/extra_skill_widgets.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

#include "app/kit/controls_check_box.h"
#include "app/kit/controls_tap_area.h"
#include "app/kit/decorated_box.h"
#include "app/kit/outlined_text.h"
#include "app/kit/shared_game.h"
#include "app/kit/shared_widgets.h"
#include "app/kit/stack_box.h"
#include "app/kit/theme.h"
#include "app/kit/theme_colors.h"
#include "app/kit/wiki/wiki_blocks.h"
#include "buildsim/coordinator/build_branch_caches.h"
#include "buildsim/coordinator/cache_simulator.h"
#include "buildsim/records/extra_skill_code.h"
#include "buildsim/summaries/summary_rows.h"
#include "flow/flow_widget.h"
#include "gamedata/local.h"
#include "gamedata/skill_row.h"
#include "widgets/gear/mini_skill_point_line.h"

namespace {

// Refreshers live for the process and are created on first use; no code is ever removed, so the
// references ref hands out stay valid.
std::map<std::int64_t, std::unique_ptr<FlowVoid>>& refreshers() {
  static std::map<std::int64_t, std::unique_ptr<FlowVoid>> map;
  return map;
}

QColor withAlpha(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}

// The selected case falls through to the accent colour at alpha 128, the same as the half-alpha
// colours above.
QColor backgroundColor(extra_page::TileBackground background) {
  switch (background) {
    case extra_page::TileBackground::activatedCanceled:
      return withAlpha(SharedColor::primaryColorActive, 128);
    case extra_page::TileBackground::activated:
      return SharedColor::selectColor;
    case extra_page::TileBackground::weaponRelated:
      return QColor::fromRgba(0x80FFCDD2);
    case extra_page::TileBackground::other:
      return QColor::fromRgba(0x80C8E6C9);
    case extra_page::TileBackground::selected:
      break;
  }
  return withAlpha(SharedColor::accentColor, 128);
}

}  // namespace

// One selection shared by every tile and every call for the life of the process.
extra_page::Selection& ExtraSkillWidgets::state() {
  static extra_page::Selection selection;
  return selection;
}

FlowVoid& ExtraSkillWidgets::ref(std::int64_t code) {
  std::unique_ptr<FlowVoid>& slot = refreshers()[code];
  if (!slot) slot = std::make_unique<FlowVoid>();
  return *slot;
}

void ExtraSkillWidgets::onSelect(std::int64_t code) {
  // Rebuilds the tile of each code that tap reports as changed, not the whole list.
  for (const std::int64_t changed : state().tap(code)) ref(changed).rebuild();
}

extra_skill::SkillFacts ExtraSkillWidgets::skillFacts() {
  extra_skill::SkillFacts facts;
  // A skill without a row gets category -1, and its activate level is the raw points.
  facts.category = [](std::int64_t skillId) -> std::int64_t {
    const DataTDRow* row = summary_rows::skillRow(skillId);
    return row ? summary_rows::skillCategory(*row) : -1;
  };
  facts.activateLevel = [](std::int64_t skillId, std::int64_t points) -> std::int64_t {
    const DataTDRow* row = summary_rows::skillRow(skillId);
    return row ? SkillRow::getActivateSkillLevel(*row, points) : points;
  };
  // Returns the highest level of this skill among cached normal decorations of exactly `size`,
  // taken from either skill of a decoration, and 0 when the cache is unset or has no entry for the
  // skill. Example: size-2 decorations giving it levels 1 and 2 yield 2.
  facts.bestDecorLevel = [](std::int64_t skillId, int size) -> std::int64_t {
    const auto& decors = BuildBranchCaches::cachedNormalDecors;
    if (!decors) return 0;
    const auto it = decors->find(skillId);
    if (it == decors->end()) return 0;
    std::int64_t best = 0;
    for (const GemPrepareData& d : it->second) {
      if (d.gemSize != size) continue;
      if (d.skillId1 == skillId) best = std::max(best, d.skillLevel1);
      if (d.skillId2 == skillId) best = std::max(best, d.skillLevel2);
    }
    return best;
  };
  return facts;
}

std::vector<std::int64_t> ExtraSkillWidgets::entries(bool hideSlotSkills) {
  return extra_skill::entries(state().activated, CacheSimulator::instance().allExtraSkills(), hideSlotSkills,
                              skillFacts());
}

QWidget* ExtraSkillWidgets::buildTile(std::int64_t code, const IdMap<std::int64_t>& wanted) {
  // The builder reads activated and canceled on each rebuild, so ref(code).rebuild() picks up
  // changes in the selection; `wanted` is copied into the closure.
  return new FlowWidget(&ref(code), [code, wanted](FlowWidget&) -> QWidget* {
    return buildSkillItem(code, wanted, state().isActivated(code), state().isCanceled(code));
  });
}

QWidget* ExtraSkillWidgets::buildSkillItem(std::int64_t code, const IdMap<std::int64_t>& wanted,
                                           bool activated, bool canceled) {
  const std::int64_t key = extra_skill::keyOf(code);
  const std::int64_t level = extra_skill::levelOf(code);
  const bool slot = extra_skill::isSlot(code);
  QWidget* icon = nullptr;
  QString name;
  QString levelText;  // kept beside the name so a long name never hides it
  // Slot codes and unknown codes keep caps of 7 and a wanted level of 0.
  std::int64_t capMin = 7, capMax = 7, wantedLevel = 0;
  bool weaponRelated = false;
  if (slot) {
    const auto k = static_cast<int>(extra_skill::slotKind(code));
    icon = shared_widgets::buildSlotIcon(k, 16);
    name = QString::fromStdString(Local::getEmptySlotName(k));
    levelText = QString::fromStdString(Local::getDecorSizeName(k));
    // Slot kinds 5 and above count as weapon-related.
    weaponRelated = k >= 5;
  } else if (const DataTDRow* row = summary_rows::skillRow(key)) {
    icon = shared_wiki_widgets::assetRefImage(SkillRow::icon(*row));
    icon->setFixedSize(16, 16);
    name = QString::fromStdString(Local::getSkillName(key));
    levelText = QString::number(level);
    capMin = SkillRow::levelCapMin(*row);
    capMax = SkillRow::levelCapMax(*row);
    const auto it = wanted.find(key);
    wantedLevel = it == wanted.end() ? 0 : it->second;
    // Skills of category 3 count as weapon-related; the wanted level is looked up by the skill
    // key, 0 when absent.
    weaponRelated = summary_rows::skillCategory(*row) == 3;
  } else {
    // A code that is neither a slot nor a known skill shows the raw number with no icon and no
    // level text.
    name = QString::number(code);
  }

  auto* iconField = new StackBox();
  iconField->addLayer(SharedGame::strokeIconBg());
  if (icon) iconField->addLayer(icon, Qt::AlignCenter);
  // Only slot tiles draw the level count over the icon.
  if (slot) {
    OutlinedText::Options o;
    // A thin dark outline keeps the white count readable on the light slot picture.
    o.strokeWidth = 2;
    o.strokeColor = SharedColor::primaryColor;
    o.style = TextStyle().withColor(SharedColor::contrastColor).withSize(9).withWeight(800);
    o.alignment = Qt::AlignRight | Qt::AlignBottom;
    iconField->addLayer(new OutlinedText(QString::number(level), o), {}, QMargins(0, 0, 1, 0));
  }
  iconField->setFixedSize(24, 24);

  OutlinedText::Options nameStyle;
  nameStyle.strokeWidth = 2.5;
  nameStyle.strokeColor = SharedColor::primaryColor;
  nameStyle.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  nameStyle.style = AppTheme::cur().label.withColor(SharedColor::contrastColor).withSize(12);
  // A name wider than the tile is cut at the tile's edge; the level stays whole after it.
  auto* label = new OutlinedText(name, nameStyle);
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* nameRow = new QHBoxLayout();
  nameRow->setContentsMargins(0, 0, 0, 0);
  nameRow->setSpacing(4);
  nameRow->addWidget(label, 1);
  // Unknown codes have empty level text and so get no level label.
  if (!levelText.isEmpty()) nameRow->addWidget(new OutlinedText(levelText, nameStyle));
  auto* text = new QVBoxLayout();
  text->setContentsMargins(0, 0, 0, 0);
  text->setSpacing(2);
  text->addLayout(nameRow);
  // The point line shows the level capped at capMin: level 9 with capMin 7 shows 7.
  const auto shown = static_cast<int>(std::min(level, capMin));
  text->addWidget(new MiniSkillPointLine(shown, static_cast<int>(wantedLevel), static_cast<int>(capMin),
                                         static_cast<int>(capMax)));

  auto* content = new QWidget();
  content->setAttribute(Qt::WA_TranslucentBackground);
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(4, 4, 4, 4);
  row->setSpacing(4);
  row->addWidget(iconField);
  row->addLayout(text, 1);
  // The check box appears only on activated tiles and is checked unless the tile is canceled.
  if (activated) {
    auto* box = new SharedCheckBox(!canceled);
    box->setFixedSize(12, 12);
    row->addWidget(box);
  }

  BoxDecoration d;
  // The fill depends on four flags: activated, canceled, whether this code is the current
  // selection, and weapon-related.
  d.fill = backgroundColor(
      extra_page::tileBackground(activated, canceled, state().selection == code, weaponRelated));
  d.radii = BoxDecoration::all(4);
  auto* tile = new DecoratedBox(content, d, {}, QMargins(2, 2, 2, 2));
  // The tap area covers the whole tile; its object name is extraTile followed by the code, e.g.
  // extraTile42.
  auto* tap = new TapArea(tile, [code] { onSelect(code); });
  tap->setObjectName(QStringLiteral("extraTile%1").arg(code));
  return tap;
}
