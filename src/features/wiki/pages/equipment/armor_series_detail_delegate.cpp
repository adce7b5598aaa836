/*
 * Builds an armour series' detail page from the series row and its related "armordata" pieces. The
 * basic group holds the rarity and the defence and resistance totals. setSkillGroup then turns the
 * pieces' set skills into cards, once for index 0 and once for index 1. Last comes a list of one
 * tile per piece. The same pieces vector feeds both skill groups and the armour list.
 */
#include "features/wiki/pages/equipment/armor_series_detail_delegate.h"

#include <QtWidgets/QVBoxLayout>

#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/armor_series_row.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/pages/equipment/set_skill_cards.h"
#include "features/wiki/pages/blocks/detail_body.h"
#include "features/wiki/pages/equipment/equipment_rows.h"
#include "features/wiki/views/attr_armor_resist_defence.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/game/wiki/wiki_layout.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/wiki_assets.h"

using detail_blocks::guarded;
using equipment_rows::text;

QWidget* ArmorSeriesDetailDelegate::buildIcon(const DataTDRow& row) {
  return detail_blocks::guardedIcon("series icon", [&] {
    return shared_wiki_widgets::buildSetIcon(static_cast<int>(ArmorSeriesRow::rarity(row)));
  });
}

QString ArmorSeriesDetailDelegate::title(const DataTDRow& row) {
  return getTitleText(row, &Local::getArmorSeriesName);
}

// setSkillCards derives cards (skill id plus a mask of the parts carrying it) from the pieces. A
// card is dropped when rowOrLog finds no "skillcommondata" row for its skill. Index 0 titles the
// group as series skills with its own collapsed flag, and any other index as combo skills. With no
// cards, null is returned.
QWidget* ArmorSeriesDetailDelegate::setSkillGroup(const std::vector<DataTDRow*>& pieces, int skillIndex) {
  std::vector<QWidget*> cards;
  for (const SetSkillCard& card : setSkillCards(pieces, skillIndex)) {
    if (const DataTDRow* skill = wiki_detail::rowOrLog("skillcommondata", card.skillId)) {
      cards.push_back(shared_wiki_widgets::buildWikiSetSkill(*skill, card.partMask));
    }
  }
  if (cards.empty()) return nullptr;
  return skillIndex == 0
             ? buildGroup(text("RefStatus_0000_01_02", "系列技能"), cards, "detail_armors_group_seriesskills")
             : buildGroup(text("RefStatus_0000_01_03", "组合技能"), cards, "detail_armors_group_comboskills");
}

QWidget* ArmorSeriesDetailDelegate::buildDetail(QWidget*, const DataTDRow& row) {
  std::vector<QWidget*> basic;
  if (QWidget* rarity = equipment_rows::rarityRow(row, &ArmorSeriesRow::rarity)) basic.push_back(rarity);
  if (QWidget* totals = guarded("series totals",
                                [&] { return AttrArmorResistDefence::armorseries().widgetBuilder(row); })) {
    basic.push_back(equipment_rows::viewRow(text("loc_qyrn_total_def_and_res", "合计防御力&耐性"), totals));
  }
  // related() is null when the series has no "armordata" relation. Copying into a local vector
  // makes the empty case an empty list for all three uses below.
  const std::vector<DataTDRow*>* related = row.related("armordata");
  const std::vector<DataTDRow*> pieces = related != nullptr ? *related : std::vector<DataTDRow*>{};
  std::vector<QWidget*> armour;
  for (const DataTDRow* piece : pieces) {
    // Only pieces whose id holds an integer get a tile; other id kinds are skipped silently.
    if (const auto* pieceId = std::get_if<std::int64_t>(&piece->id())) {
      armour.push_back(shared_wiki_widgets::buildWikiSetArmor(*pieceId));
    }
  }
  // Group order is basic, series skills, combo skills, armour list. The list is null when no piece
  // had an integer id.
  return detail_blocks::buildDetailBody(
      {buildGroup(text("loc_qyrn_base_information", "基础信息"), basic, "detail_armors_group_basic"),
       setSkillGroup(pieces, 0), setSkillGroup(pieces, 1),
       armour.empty()
           ? nullptr
           : buildGroup(text("loc_qyrn_armors_list", "防具一览"), armour, "detail_armors_group_armorlist")});
}
