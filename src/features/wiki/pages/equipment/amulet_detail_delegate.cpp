/*
 * Builds a talisman's detail page from its row. The icon takes its colour from the row's rarity,
 * and the title comes from the shared title helper fed with the talisman name lookup. buildDetail
 * assembles the basic group, the crafting group from "amuletrecipedata" and the related-talismans
 * group into one body. Rows that read data through `guarded` can come back null and are then left
 * out of their group.
 */
#include "features/wiki/pages/equipment/amulet_detail_delegate.h"

#include <QtWidgets/QVBoxLayout>

#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/amulet_row.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/pages/blocks/crafting_model.h"
#include "domain/wiki/pages/blocks/gear_skill_entries.h"
#include "domain/wiki/pages/equipment/related_talismans.h"
#include "features/wiki/pages/blocks/crafting_group.h"
#include "features/wiki/pages/blocks/detail_body.h"
#include "features/wiki/pages/blocks/gear_skill_list.h"
#include "features/wiki/pages/equipment/equipment_rows.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/wiki_assets.h"

using detail_blocks::guarded;
using equipment_rows::text;

// The builder runs inside guardedIcon under the label "talisman icon". A failing rarity read is
// handled by that wrapper and does not reach the header.
QWidget* AmuletDetailDelegate::buildIcon(const DataTDRow& row) {
  return detail_blocks::guardedIcon("talisman icon", [&] {
    return shared_wiki_widgets::buildAmuletIcon(static_cast<int>(AmuletRow::rarity(row)));
  });
}

QString AmuletDetailDelegate::title(const DataTDRow& row) {
  return getTitleText(row, &Local::getAmuletName);
}

// The context widget is not used; everything is derived from the row.
QWidget* AmuletDetailDelegate::buildDetail(QWidget*, const DataTDRow& row) {
  std::vector<QWidget*> basic;
  // rarityRow yields null when its guarded read fails, so the basic group then starts with the
  // price.
  if (QWidget* rarity = equipment_rows::rarityRow(row, &AmuletRow::rarity)) basic.push_back(rarity);
  if (QWidget* price =
          guarded("talisman price", [&] { return equipment_rows::priceRow(AmuletRow::price(row)); })) {
    basic.push_back(price);
  }
  // The skills row is always added. It lists gearSkillEntries over the talisman's skill id and
  // level getters with a count of 3 (armour passes 7, decorations 2).
  basic.push_back(equipment_rows::viewRow(text("loc_qyrn_skills", "技能"),
                                          detail_blocks::buildGearSkillList(gearSkillEntries(
                                              row, 3, &AmuletRow::skillId, &AmuletRow::skillLevel))));

  // Stays null when the talisman has no kin, and that null is what buildDetailBody receives as the
  // last group.
  QWidget* related = nullptr;
  // relatedTalismans scans the whole "amuletdata" table against this row and returns the ids of
  // its kin.
  const std::vector<std::int64_t> kin = relatedTalismans(Cache::getTableRows("amuletdata"), row);
  if (!kin.empty()) {
    QWidget* column = kit_detail::plainBox();
    column->setObjectName("relatedTalismans");
    auto* layout = new QVBoxLayout(column);
    kit_detail::flush(layout);
    // Each kin id becomes a related-entry link into "amuletdata", with default options.
    for (std::int64_t talisman : kin)
      layout->addWidget(SharedGame::buildRelatedEntry(talisman, "amuletdata", {}));
    related = buildGroup(text("loc_qyrn_related_amulets", "相关护石"), {column}, "detail_amulet_group_craft");
  }
  return detail_blocks::buildDetailBody(
      {buildGroup(text("loc_qyrn_base_information", "基础信息"), basic, "detail_amulets_group_basic"),
       detail_blocks::buildCraftingGroup(*this, craftingOf(row, "amuletrecipedata"),
                                         "detail_amulet_group_craft"),
       related});
}
