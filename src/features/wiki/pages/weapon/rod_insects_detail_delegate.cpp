/*
 * Builds a kinsect's detail page: a basic group whose level-dependent values follow levelFlow, an
 * optional derivation group of parent and child kinsects, and a crafting group. The basic group
 * lives in a FlowWidget on levelFlow and is rebuilt, slider included, on each level change. In
 * this file levelFlow is written only by setSliderPosition, which turns a slider position into a
 * level and rebuilds only when the level differs.
 */
#include "features/wiki/pages/weapon/rod_insects_detail_delegate.h"

#include <QtWidgets/QLabel>

#include <string_view>

#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/pages/blocks/crafting_model.h"
#include "domain/wiki/pages/weapon/kinsect_levels.h"
#include "domain/wiki/pages/weapon/slider_stops.h"
#include "features/wiki/pages/blocks/crafting_group.h"
#include "features/wiki/pages/blocks/detail_body.h"
#include "features/wiki/pages/equipment/equipment_rows.h"
#include "features/wiki/pages/weapon/weapon_slider_row.h"
#include "ui/flow/flow_widget.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/shared_game.h"

using equipment_rows::text;
using equipment_rows::textRow;

namespace {

constexpr int kKinsectSliderMinWidth = 200;  // the kinsect level's slider row

// Reads an integer cell; a missing or non-integer cell gives 0.
std::int64_t kinsectInt(const DataTDRow& row, std::string_view column) {
  const TdValue* cell = row.getField(column);
  const auto* value = cell == nullptr ? nullptr : std::get_if<std::int64_t>(cell);
  return value == nullptr ? 0 : *value;
}

// The first slider position that shows `level`: the inverse of ⌊9i/10⌋.
int kinsectPosition(std::int64_t level) {
  // Rounds 10·level/9 up. Level 1 gives 18/9 = 2, and ⌊9·2/10⌋ = 1 while ⌊9·1/10⌋ = 0. Level 9
  // gives 98/9 = 10, and level 0 gives 0.
  return static_cast<int>((10 * level + 8) / 9);
}

}  // namespace

QWidget* RodInsectsDetailDelegate::buildIcon(const DataTDRow& row) {
  return equipment_rows::entryIcon(*this, row);
}

QString RodInsectsDetailDelegate::title(const DataTDRow& row) {
  return getTitleText(row, &Local::getRodInsectName);
}

void RodInsectsDetailDelegate::setSliderPosition(int position) {
  const std::int64_t level = slider_stops::kinsectLevelIndex(position);
  // Several positions map to one level (positions 0 and 1 both give level 0), so an unchanged
  // level skips the rebuild.
  if (level == levelFlow.value) return;
  levelFlow.value = level;
  levelFlow.rebuild();
}

QWidget* RodInsectsDetailDelegate::buildLevelSlider() {
  // The label shows the zero-based level plus one.
  QLabel* label = weapon_views::sliderLabel(text("loc_qyrn_rod_insect_current_level", "猎虫等级") +
                                            QString::number(levelFlow.value + 1));
  label->setObjectName(QStringLiteral("kinsectLevel"));
  // The level changes when the slider is let go (or stepped by key or click): a change rebuilds
  // the group, slider included, which would end a drag at its first step.
  QWidget* row = weapon_views::buildSliderRow(
      {label}, weapon_views::buildSlider(
                   slider_stops::kKinsectPositions, kinsectPosition(levelFlow.value),
                   [this](int position) { setSliderPosition(position); }, false));
  row->setObjectName(QStringLiteral("kinsectLevelSlider"));
  row->setMinimumWidth(kKinsectSliderMinWidth);
  return row;
}

QWidget* RodInsectsDetailDelegate::buildBasic(const DataTDRow& row) {
  const std::int64_t level = levelFlow.value;
  // levelRow reads each stat at the level captured when the group is built, which is why a level
  // change must rebuild the whole group.
  const auto levelRow = [&](const char* key, const char* defaultText, std::string_view column) {
    return textRow(text(key, defaultText),
                   QString::fromStdString(KinsectLevels::valueAt(row, column, level)));
  };
  std::vector<QWidget*> rows;
  // The rarity row is left out when rarityRow returns nullptr.
  if (QWidget* rarity = equipment_rows::rarityRow(row, &rowread::rarity)) rows.push_back(rarity);
  rows.push_back(textRow(text("loc_qyrn_rod_insect_attack_type", "攻击类型"),
                         QString::fromStdString(Local::getAttackType(kinsectInt(row, "_HitType")))));
  rows.push_back(textRow(text("loc_qyrn_rod_insect_dust_type", "猎虫粉尘"),
                         QString::fromStdString(Local::getRodInsectDustType(kinsectInt(row, "_DustType")))));
  rows.push_back(levelRow("loc_qyrn_rod_insect_powder_level", "粉尘效果", KinsectLevels::kColumns[0]));
  rows.push_back(levelRow("loc_qyrn_rod_insect_power_level", "力量", KinsectLevels::kColumns[1]));
  rows.push_back(levelRow("loc_qyrn_rod_insect_speed_level", "速度", KinsectLevels::kColumns[2]));
  rows.push_back(levelRow("loc_qyrn_rod_insect_stamina_level", "耐力", KinsectLevels::kColumns[3]));
  rows.push_back(levelRow("loc_qyrn_rod_insect_recovery_level", "恢复力", KinsectLevels::kColumns[4]));
  rows.push_back(equipment_rows::viewRow(text("loc_qyrn_skills_setting", "技能设置"), buildLevelSlider()));
  rows.push_back(
      textRow(text("loc_qyrn_rod_insect_skill_type1", "猎虫加成1"),
              QString::fromStdString(Local::getRodInsectSkillType(kinsectInt(row, "_InsectSkillType")))));
  rows.push_back(
      textRow(text("loc_qyrn_rod_insect_skill_type2", "猎虫加成2"),
              QString::fromStdString(Local::getRodInsectSkillType(kinsectInt(row, "_InsectSkillGType")))));
  rows.push_back(textRow(text("loc_qyrn_price", "价格"), QString::number(kinsectInt(row, "_Price"))));
  return buildGroup(text("loc_qyrn_base_information", "基础信息"), rows, "detail_rodinsect_group_basic");
}

QWidget* RodInsectsDetailDelegate::buildDetail(QWidget*, const DataTDRow& row) {
  // The builder reads the row through this pointer on every rebuild, so `row` must outlive the
  // region.
  const DataTDRow* shown = &row;
  auto* basic = new FlowWidget(&levelFlow, [this, shown](FlowWidget&) { return buildBasic(*shown); });
  basic->setObjectName(QStringLiteral("kinsectBasic"));

  std::vector<QWidget*> derivation;
  // A parent id of 0 means no parent, and neither the subheading nor the entry is added.
  if (const std::int64_t parent = KinsectLevels::parentId(row); parent != 0) {
    derivation.push_back(SharedGame::buildDetailSubGroup(text("loc_qyrn_hasei_from", "派生父武器")));
    derivation.push_back(SharedGame::buildRelatedEntry(parent, "rodinsectdata", {}));
  }
  if (const std::vector<std::int64_t> children = KinsectLevels::childIds(id); !children.empty()) {
    derivation.push_back(SharedGame::buildDetailSubGroup(text("loc_qyrn_hasei_to", "派生子武器")));
    for (std::int64_t child : children)
      derivation.push_back(SharedGame::buildRelatedEntry(child, "rodinsectdata", {}));
  }
  // The derivation group exists only when there is a parent or at least one child; otherwise
  // nullptr is passed in its place.
  QWidget* derivationGroup = derivation.empty() ? nullptr
                                                : buildGroup(text("loc_qyrn_hasei_relations", "派生关系"),
                                                             derivation, "detail_rodinsects_group_hasei");
  return detail_blocks::buildDetailBody(
      {basic, derivationGroup,
       detail_blocks::buildCraftingGroup(*this, craftingOf(row, "rodinsectrecipedata"),
                                         "detail_rodinsects_group_craft")});
}
