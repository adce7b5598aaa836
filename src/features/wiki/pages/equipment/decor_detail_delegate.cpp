/*
 * Builds a decoration's detail page. The icon comes from the delegate's entry descriptor, and the
 * title from the decoration name lookup. A single basic group holds the rarity, the kind text, the
 * sell price and up to two skills, shown with the level folded into the skill name.
 */
#include "features/wiki/pages/equipment/decor_detail_delegate.h"

#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/decor_row.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/pages/blocks/gear_skill_entries.h"
#include "features/wiki/pages/blocks/detail_body.h"
#include "features/wiki/pages/blocks/gear_skill_list.h"
#include "features/wiki/pages/equipment/equipment_rows.h"
#include "ui/kit/shared_game.h"

using equipment_rows::text;

// Unlike the other equipment pages, the icon is not drawn from rarity here; entryIcon asks the
// delegate's DataEntry descriptor.
QWidget* DecorDetailDelegate::buildIcon(const DataTDRow& row) {
  return equipment_rows::entryIcon(*this, row);
}

QString DecorDetailDelegate::title(const DataTDRow& row) {
  return getTitleText(row, &Local::getDecorName);
}

QWidget* DecorDetailDelegate::buildDetail(QWidget*, const DataTDRow& row) {
  std::vector<QWidget*> basic;
  if (QWidget* rarity = equipment_rows::rarityRow(row, &DecorRow::rarity)) basic.push_back(rarity);
  basic.push_back(
      equipment_rows::textRow(text("loc_qyrn_decor_type", "装饰品类型"),
                              QString::fromStdString(Local::getDecorType(DecorRow::decorType(row)))));
  // A missing price cell or a non-integer one both become 0, which priceRow shows as "-".
  const TdValue* price = DecorRow::price(row);
  const auto* priceValue = price == nullptr ? nullptr : std::get_if<std::int64_t>(price);
  basic.push_back(equipment_rows::priceRow(priceValue == nullptr ? 0 : *priceValue));
  // The count of 2 limits the skill pairs read, and GearSkillLevel::inName puts the level into the
  // name instead of a separate column.
  basic.push_back(equipment_rows::viewRow(
      text("loc_qyrn_skills", "技能"),
      detail_blocks::buildGearSkillList(gearSkillEntries(row, 2, &DecorRow::skillId, &DecorRow::skillLevel),
                                        detail_blocks::GearSkillLevel::inName)));
  return detail_blocks::buildDetailBody(
      {buildGroup(text("loc_qyrn_base_information", "基础信息"), basic, "detail_decors_group_basic")});
}
