/*
 * Builds an armour piece's detail page. The icon combines the piece's part with its rarity. The
 * basic group gathers the description, the rarity and a tappable series link, the three slots, the
 * defence and resistance strip and up to seven skills. A crafting group from "armorrecipedata"
 * follows. Rarity comes from DataEntryArmor::rarityOf, and its absence decides both the icon
 * colour and whether the rarity and series rows appear.
 */
#include "features/wiki/pages/equipment/armor_detail_delegate.h"

#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/armor_row.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/pages/blocks/crafting_model.h"
#include "domain/wiki/pages/blocks/gear_skill_entries.h"
#include "domain/wiki/values/slot_values.h"
#include "features/wiki/entries/equipment/data_entry_armor.h"
#include "features/wiki/pages/blocks/crafting_group.h"
#include "features/wiki/pages/blocks/detail_body.h"
#include "features/wiki/pages/blocks/gear_skill_list.h"
#include "features/wiki/pages/equipment/equipment_rows.h"
#include "features/wiki/views/attr_armor_resist_defence.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/wiki_assets.h"
#include "ui/shell/nav.h"

using detail_blocks::guarded;
using equipment_rows::text;
using equipment_rows::viewRow;

// armorType picks the part picture. A missing rarity falls back to 0 for the colour only, so the
// icon is still drawn.
QWidget* ArmorDetailDelegate::buildIcon(const DataTDRow& row) {
  return detail_blocks::guardedIcon("armour icon", [&] {
    const int part = static_cast<int>(ArmorRow::armorType(row));
    return shared_wiki_widgets::buildArmorIcon(part,
                                               static_cast<int>(DataEntryArmor::rarityOf(row).value_or(0)));
  });
}

QString ArmorDetailDelegate::title(const DataTDRow& row) {
  return getTitleText(row, &Local::getArmorName);
}

QWidget* ArmorDetailDelegate::buildDetail(QWidget*, const DataTDRow& row) {
  std::vector<QWidget*> basic;
  basic.push_back(equipment_rows::descriptionRow(Local::getArmorInfo(id), true));
  // Rarity and series rows are added together and only when rarityOf yields a value.
  if (const std::optional<std::int64_t> rarity = DataEntryArmor::rarityOf(row)) {
    basic.push_back(SharedGame::buildRarityProperty(static_cast<int>(*rarity)));
    const std::int64_t series = ArmorRow::seriesId(row);
    PropertyOptions link;
    link.valueWidget =
        SharedGame::buildTappableText(QString::fromStdString(Local::getArmorSeriesName(series)));
    link.callback = [series] {
      Nav::navigate("app://enddrawer/detail/armorseriesdata?id=" + std::to_string(series));
    };
    basic.push_back(SharedGame::buildProperty(text("loc_qyrn_armor_series", "防具系列"), link));
  }
  // The slots view comes from an immediately invoked lambda. fetchSlots turns the row's slot value
  // into a list, and its first three entries become the slot icons in order.
  basic.push_back(viewRow(text("loc_qyrn_slots", "插槽"), [&] {
    const std::vector<std::int64_t> slots = SlotValues::fetchSlots(SlotValues::armor(row));
    return shared_wiki_widgets::buildSlots(
        {static_cast<int>(slots[0]), static_cast<int>(slots[1]), static_cast<int>(slots[2])});
  }()));
  // The strip is built inside `guarded`. When it yields null, the whole defence and resistance row
  // is omitted rather than shown empty.
  if (QWidget* strip =
          guarded("armour resistances", [&] { return AttrArmorResistDefence().widgetBuilder(row); })) {
    basic.push_back(viewRow(text("loc_qyrn_resist_and_def", "抗性&防御力"), strip));
  }
  // Skills are read with a count of 7, against the armour skill id and level getters.
  basic.push_back(
      viewRow(text("loc_qyrn_skills", "技能"), detail_blocks::buildGearSkillList(gearSkillEntries(
                                                   row, 7, &ArmorRow::skillId, &ArmorRow::skillLevel))));
  return detail_blocks::buildDetailBody(
      {buildGroup(text("loc_qyrn_base_information", "基础信息"), basic, "detail_armors_group_basic"),
       detail_blocks::buildCraftingGroup(*this, craftingOf(row, "armorrecipedata"),
                                         "detail_armors_group_craft")});
}
