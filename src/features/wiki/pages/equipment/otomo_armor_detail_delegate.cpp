/*
 * Builds a companion armour's detail page. The icon and rarity come from OtomoRow, and the defence
 * comes from the row's "_Defense" cell. The basic group holds the name and description, then the
 * rarity and the resistance/defence strip. Each of those last two is added only when it could be
 * built. A crafting group for the row's "otomoequiprecipe" recipe follows.
 */
#include "features/wiki/pages/equipment/otomo_armor_detail_delegate.h"

#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/otomo_row.h"
#include "domain/wiki/pages/blocks/crafting_model.h"
#include "features/wiki/pages/blocks/crafting_group.h"
#include "features/wiki/pages/blocks/detail_body.h"
#include "features/wiki/pages/equipment/equipment_rows.h"
#include "features/wiki/views/attr_armor_resist_defence.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/wiki_assets.h"

using detail_blocks::guarded;
using equipment_rows::text;

namespace {

// Passed to AttrArmorResistDefence as the defence getter, next to OtomoRow::armorResist for the
// resistances.
std::int64_t companionDefence(const DataTDRow& row) {
  return rowread::intOr0(row, "_Defense");
}

}  // namespace

QWidget* OtomoArmorDetailDelegate::buildIcon(const DataTDRow& row) {
  return detail_blocks::guardedIcon(
      "companion armour icon", [&] { return shared_wiki_widgets::assetRefImage(OtomoRow::armorIcon(row)); });
}

QString OtomoArmorDetailDelegate::title(const DataTDRow& row) {
  return getTitleText(row, &Local::getOtomoArmorName);
}

QWidget* OtomoArmorDetailDelegate::buildDetail(QWidget*, const DataTDRow& row) {
  // The name and description come from the delegate's `id`. The rarity and the strip below read
  // `row`.
  std::vector<QWidget*> basic{equipment_rows::nameRow(Local::getOtomoArmorName(id)),
                              equipment_rows::descriptionRow(Local::getOtomoArmorInfo(id))};
  // rarityRow returns null when the row cannot give a rarity. In that case the group simply has no
  // rarity line.
  if (QWidget* rarity = equipment_rows::rarityRow(row, &OtomoRow::rarity)) basic.push_back(rarity);
  // The guarded build yields null when the strip cannot be made. Then the caption row is skipped
  // instead of being shown with nothing under it.
  if (QWidget* strip = guarded("companion armour resistances", [&] {
        return AttrArmorResistDefence(&OtomoRow::armorResist, &companionDefence).widgetBuilder(row);
      })) {
    basic.push_back(equipment_rows::viewRow(text("loc_qyrn_resist_and_def", "抗性&防御力"), strip));
  }
  return detail_blocks::buildDetailBody(
      {buildGroup(text("loc_qyrn_base_information", "基础信息"), basic, "detail_otomo_armor_group_basic"),
       detail_blocks::buildCraftingGroup(*this, craftingOf(row, "otomoequiprecipe"),
                                         "detail_otomo_weapon_group_craft")});
}
