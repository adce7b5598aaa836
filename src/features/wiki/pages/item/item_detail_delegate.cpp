/*
 * Builds an item's detail page: a basic-information group from the item row, then one collapsible
 * group for each entry of the group table, in table order. `ItemSources::of` works out every list
 * once per build, and each body function reads one of those lists. Most rows are built through
 * `guarded`, and any that come back null are dropped. `itemColumn` and `itemPanel` pass null on
 * when nothing is left, so a group whose rows all failed is never added. The weapons group is
 * built apart from the table and remembered in `weapons_`.
 */
#include "features/wiki/pages/item/item_detail_delegate.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <array>
#include <memory>

#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/amulet_row.h"
#include "domain/gamedata/armor_row.h"
#include "domain/gamedata/cache_startup.h"
#include "domain/gamedata/item_row.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/pages/blocks/related_weapons.h"
#include "domain/wiki/pages/collection_tables.h"
#include "domain/wiki/pages/item_sources.h"
#include "domain/wiki/pages/safe_cells.h"
#include "domain/wiki/values/slot_values.h"
#include "features/wiki/pages/blocks/detail_body.h"
#include "features/wiki/pages/blocks/facility_link.h"
#include "features/wiki/pages/blocks/related_weapons_group.h"
#include "features/wiki/pages/equipment/equipment_rows.h"
#include "features/wiki/pages/facility/page_end_drawer_collect_items.h"
#include "features/wiki/pages/facility/page_end_drawer_exchange_items.h"
#include "features/wiki/pages/facility/page_end_drawer_grill_items.h"
#include "features/wiki/pages/facility/page_end_drawer_moriver.h"
#include "features/wiki/pages/facility/page_end_drawer_shop_items.h"
#include "features/wiki/pages/facility/page_end_drawer_support_ship.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/game/wiki/wiki_layout.h"
#include "ui/kit/dynamic_grid.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/shell/global_state.h"

using detail_blocks::facilityLink;
using detail_blocks::guarded;
using equipment_rows::text;

namespace {

// An item's page: its columns of related rows and the monster materials' grid.
struct ItemPageStyle {
  // Spacing between the stacked widgets of every column built by itemColumn.
  int columnGap = 4;
  int materialExtent = 240;  // a monster material's tile in its grid
};
constexpr ItemPageStyle kItemPageStyle{};

using wiki_detail::qs;

// A column of `children` without margins; null when there are none.
QWidget* itemColumn(const std::vector<QWidget*>& children, const char* name = nullptr) {
  // A column exists only if at least one child is non-null, so an empty list or a list of failed
  // rows gives null and the caller's group disappears.
  bool any = false;
  for (QWidget* child : children) any = any || child != nullptr;
  if (!any) return nullptr;
  QWidget* column = kit_detail::plainBox();
  // Only named columns get an object name; the gear and skill columns stay anonymous.
  if (name != nullptr) column->setObjectName(QLatin1String(name));
  auto* layout = new QVBoxLayout(column);
  kit_detail::noMargins(layout);
  layout->setSpacing(kItemPageStyle.columnGap);
  for (QWidget* child : children) {
    if (child != nullptr) layout->addWidget(child);
  }
  return column;
}

// Null in gives null out, so a panel around an empty column is never built and itemColumn later
// drops it.
QWidget* itemPanel(const std::string& title, QWidget* body) {
  if (body == nullptr) return nullptr;
  return SharedGame::buildGroupPanel(SharedGame::buildGroupTitle(qs(title)), body);
}

// A chance as the page shows it: the kit's rate, with " x" and the count from a count of 2.
QWidget* rewardRate(std::int64_t probability, std::int64_t num) {
  std::function<QString(const QString&)> suffix;
  // For example, probability 30 with num 3 shows the kit's rate text followed by " x3"; with num 1
  // the suffix stays empty and the kit's rate is shown unchanged.
  if (num >= 2) suffix = [num](const QString& rate) { return rate + QStringLiteral(" x%1").arg(num); };
  return SharedGame::buildRate(static_cast<int>(probability), suffix);
}

std::array<int, 3> itemPageArmorSlots(const DataTDRow& armor) {
  const std::vector<std::int64_t> slots = SlotValues::fetchSlots(SlotValues::armor(armor));
  // Takes only the first three slot values, the fixed-size form that slotsFunc is given in
  // gearLines.
  return {static_cast<int>(slots[0]), static_cast<int>(slots[1]), static_cast<int>(slots[2])};
}

// Rows in page order: name, description, type, rarity, player and companion carry limits, sell and
// buy price; each guarded row is built independently, so one failing cell removes only its own
// row.
std::vector<QWidget*> basicRows(const DataTDRow& row, std::int64_t id) {
  std::vector<QWidget*> rows;
  rows.push_back(equipment_rows::textRow(text("loc_qyrn_item_name", "道具名称"), qs(Local::getItemName(id))));
  rows.push_back(guarded("item description", [&] {
    // The description is wrapped in a centred paragraph before being handed to the ruby-text
    // builder.
    QWidget* html = SharedGame::buildRubyText(QStringLiteral("<p style=\"text-align:center\">") +
                                              qs(Local::getItemInfo(id)) + QStringLiteral("</p>"));
    html->setObjectName("description");
    return equipment_rows::viewRow(text("loc_qyrn_item_exp", "道具说明"), html);
  }));
  rows.push_back(guarded("item type", [&] {
    return equipment_rows::textRow(text("loc_qyrn_item_type", "道具种类"),
                                   qs(Local::getItemType(ItemRow::type(row))));
  }));
  rows.push_back(equipment_rows::rarityRow(row, &ItemRow::rarity));
  rows.push_back(guarded("item carry limits", [&] {
    return equipment_rows::textRow(text("loc_qyrn_carry_max_num", "玩家携带最大数量"),
                                   QString::number(ItemRow::maxNum(row)));
  }));
  rows.push_back(guarded("item companion carry limit", [&] {
    return equipment_rows::textRow(text("loc_qyrn_aibo_carry_max_num", "随从携带最大数量"),
                                   QString::number(ItemRow::maxNumOtomo(row)));
  }));
  rows.push_back(guarded("item prices", [&] {
    return equipment_rows::textRow(text("loc_qyrn_sell_price", "出售价格"),
                                   qs(ItemSources::priceText(ItemRow::sellPrice(row))));
  }));
  // Sell and buy price share one guard label but are guarded separately, so a failed buy price
  // still leaves the sell price row.
  rows.push_back(guarded("item prices", [&] {
    return equipment_rows::textRow(text("loc_qyrn_buy_price", "购买价格"),
                                   qs(ItemSources::priceText(ItemRow::buyPrice(row))));
  }));
  // Removes the nulls from failed guards (and from rarityRow, if it returns one) so the basic
  // group gets only built rows.
  std::erase(rows, nullptr);
  return rows;
}

// Rewards stay in source order; a reward flagged startsSource is preceded by a divider with its
// quest source's name, so the rewards that follow sit under that heading until the next flagged
// one.
QWidget* questRewards(const std::vector<ItemReward>& rewards) {
  std::vector<QWidget*> lines;
  for (const ItemReward& reward : rewards) {
    if (reward.startsSource) {
      lines.push_back(shared_widgets::buildHorizontalDivider(
          SharedGame::buildText(qs(Local::getQuestSourceName(reward.key)))));
    }
    lines.push_back(
        SharedGame::buildRelatedQuest(reward.questId, rewardRate(reward.probability, reward.num)));
  }
  return itemColumn(lines, "questRewards");
}

// One line per reward, linking the mission by key and quest id with the same rate text as quest
// rewards.
QWidget* missionRewards(const std::vector<ItemReward>& rewards) {
  std::vector<QWidget*> lines;
  for (const ItemReward& reward : rewards) {
    lines.push_back(SharedGame::buildRelatedMission(reward.key, reward.questId,
                                                    rewardRate(reward.probability, reward.num)));
  }
  return itemColumn(lines, "missionRewards");
}

QWidget* monsterMaterials(const std::vector<ItemMonsterMaterial>& materials) {
  QList<QWidget*> tiles;
  for (const ItemMonsterMaterial& material : materials) {
    // A tile whose builder fails is skipped; the rest still fill the grid.
    if (QWidget* tile = guarded("monster material", [&] {
          return shared_wiki_widgets::buildWikiMonsterMat(material.rewardId, material.bands);
        })) {
      tiles.push_back(tile);
    }
  }
  // No tiles means no grid, so the monster-material group is hidden.
  if (tiles.isEmpty()) return nullptr;
  auto* grid = new DynamicGrid(tiles, kItemPageStyle.materialExtent);
  grid->setObjectName("monsterMaterials");
  return grid;
}

// Shared by armour and talismans: skillCount and the two getters are handed unchanged to the
// skill-gear builder, and slots adds the armour slot reader; the need text is shown only when the
// item gives one.
QWidget* gearLines(const std::vector<ItemGearNeed>& gear, int skillCount, RowIntAtGetter skillId,
                   RowIntAtGetter skillLevel, bool slots) {
  std::vector<QWidget*> lines;
  for (const ItemGearNeed& need : gear) {
    RelatedSkillGearsOptions options;
    if (slots) options.slotsFunc = &itemPageArmorSlots;
    if (!need.need.empty()) options.value = qs(need.need);
    lines.push_back(shared_wiki_widgets::buildRelatedSkillGears(need.id, need.table, skillCount, skillId,
                                                                skillLevel, options));
  }
  return itemColumn(lines);
}

QWidget* mixingLines(const ItemSources& s, const DataTDRow&) {
  std::vector<QWidget*> mixes;
  for (const ItemMixLine& line : s.mixing) {
    mixes.push_back(guarded("mixing line", [&] {
      // Each mix line has one output with its count, and the last argument is left empty.
      return SharedGame::buildItemMix(line.inputs, line.inputNums, {line.output}, {line.outputNum}, {});
    }));
  }
  return itemColumn(mixes, "mixing");
}

QWidget* shopRow(const ItemSources& s, const DataTDRow& row) {
  // Passes true here, as the other single-row groups do, while the list groups pass false.
  return guarded("shop row",
                 [&] { return facilityLink(PageEndDrawerShopItems::buildShopItem(row), s.shop.url, true); });
}

template <std::size_t I>
QWidget* moriverRow(const ItemSources& s, const DataTDRow&) {
  const ItemFacilityRow& first = s.moriver[I];
  // A list with no row gives null, so its group is hidden.
  if (first.row == nullptr) return nullptr;
  return guarded("moriver row", [&] {
    return facilityLink(PageEndDrawerMoriver::buildMoriverItem(*first.row), first.url, true);
  });
}

QWidget* grillRows(const ItemSources& s, const DataTDRow&) {
  std::vector<QWidget*> rows;
  for (const ItemFacilityRow& grill : s.grill) {
    rows.push_back(guarded("grill row", [&] {
      return facilityLink(PageEndDrawerGrillItems::buildGrillItemWidget(*grill.row), grill.url, false);
    }));
  }
  return itemColumn(rows, "grill");
}

QWidget* collectNormalRows(const ItemSources& s, const DataTDRow&) {
  std::vector<QWidget*> rows;
  for (const ItemFacilityRow& collect : s.collectNormal) {
    rows.push_back(guarded("collection row", [&] {
      return facilityLink(PageEndDrawerCollectItems::buildCollectItemsItem(*collect.row), collect.url, false);
    }));
  }
  return itemColumn(rows, "collectNormal");
}

// Each bonus becomes a titled panel: the collect result's name, followed by " - " and the
// time-of-day name when timeNamed is set.
QWidget* collectBonusPanels(const ItemSources& s, const DataTDRow&) {
  std::vector<QWidget*> panels;
  for (const ItemCollectBonus& bonus : s.collectBonus) {
    panels.push_back(guarded("collection bonus row", [&]() -> QWidget* {
      std::string title = Local::getCollectResultName(bonus.resultType);
      if (bonus.timeNamed) title += " - " + CollectionTables::timeOfDayName(bonus.time);
      RelatedEntryOptions options;
      // Only a non-negative time is used as a column index, for example time 1 reads the second
      // cell of _ItemNum and of _Probability; a negative time leaves the entry without count or
      // rate.
      if (bonus.time >= 0) {
        const auto time = static_cast<std::size_t>(bonus.time);
        options.iconNum = QString::number(safe_cells::intAtOr0(*bonus.row, "_ItemNum", time));
        options.value =
            SharedGame::buildRate(static_cast<int>(safe_cells::intAtOr0(*bonus.row, "_Probability", time)));
      }
      // The entry is always this item (s.itemId); only the count, rate and title vary between
      // panels.
      return facilityLink(itemPanel(title, SharedGame::buildRelatedEntry(s.itemId, "itemdata", options)),
                          bonus.url, false);
    }));
  }
  return itemColumn(panels, "collectBonus");
}

QWidget* exchangePanels(const ItemSources& s, const DataTDRow&) {
  std::vector<QWidget*> panels;
  // One panel per exchange run, titled "map name - NPC name", holding that run's barter rows.
  for (const ItemExchangePanel& run : s.exchange) {
    std::vector<QWidget*> rows;
    for (const ItemFacilityRow& barter : run.rows) {
      rows.push_back(guarded("exchange row", [&] {
        return facilityLink(PageEndDrawerExchangeItems::buildExchangeItemWidget(*barter.row), barter.url,
                            false);
      }));
    }
    // If every row of a run fails, itemColumn returns null, itemPanel passes it on, and the outer
    // itemColumn drops the run.
    panels.push_back(
        itemPanel(Local::getMapName(run.stage) + " - " + Local::getNPCName(run.npc), itemColumn(rows)));
  }
  return itemColumn(panels, "exchange");
}

QWidget* supportShipPanel(const ItemSources& s, const DataTDRow&) {
  if (s.supportShip.row == nullptr) return nullptr;
  // The panel's title is the support ship category read from the ship row's _Category cell.
  return guarded("support ship row", [&] {
    const DataTDRow& ship = *s.supportShip.row;
    return itemPanel(Local::getSupportShipCategoryName(safe_cells::intOf(ship, "_Category")),
                     facilityLink(PageEndDrawerSupportShip::buildShipItem(ship), s.supportShip.url, true));
  });
}

QWidget* pugeeRows(const ItemSources& s, const DataTDRow&) {
  std::vector<QWidget*> rows;
  for (const ItemFacilityRow& pugee : s.pugee) {
    rows.push_back(guarded("pugee row", [&] {
      RelatedEntryOptions options;
      // The entry shows the pugee row's own item_id with its _Rate, not necessarily the page's
      // item.
      options.value = SharedGame::buildRate(static_cast<int>(safe_cells::intOf(*pugee.row, "_Rate")));
      return facilityLink(
          SharedGame::buildRelatedEntry(safe_cells::intOf(*pugee.row, "item_id"), "itemdata", options),
          pugee.url, false);
    }));
  }
  return itemColumn(rows, "pugee");
}

// Skill entries are not guarded; the column holds one entry per skill id in s.skills.
QWidget* skillEntries(const ItemSources& s, const DataTDRow&) {
  std::vector<QWidget*> skills;
  for (std::int64_t skill : s.skills)
    skills.push_back(SharedGame::buildRelatedEntry(skill, "skillcommondata", {}));
  return itemColumn(skills);
}

QWidget* monsterMaterialGrid(const ItemSources& s, const DataTDRow&) {
  return monsterMaterials(s.monsterMaterials);
}

QWidget* questRewardLines(const ItemSources& s, const DataTDRow&) {
  return questRewards(s.questRewards);
}

QWidget* missionRewardLines(const ItemSources& s, const DataTDRow&) {
  return missionRewards(s.missionRewards);
}

QWidget* armourLines(const ItemSources& s, const DataTDRow&) {
  // Armour is read through seven skill columns and also shows the armour's slots.
  return gearLines(s.armour, 7, &ArmorRow::skillId, &ArmorRow::skillLevel, true);
}

QWidget* talismanLines(const ItemSources& s, const DataTDRow&) {
  // Talismans are read through three skill columns and show no slots.
  return gearLines(s.talismans, 3, &AmuletRow::skillId, &AmuletRow::skillLevel, false);
}

// Companion gear has no skill columns: each entry links the gear by id and table, with the need
// text as its value.
QWidget* companionGearLines(const ItemSources& s, const DataTDRow&) {
  std::vector<QWidget*> lines;
  for (const ItemGearNeed& gear : s.companionGear) {
    RelatedEntryOptions options;
    // The need text as the gear cards show it: orange, outlined in the primary colour.
    if (!gear.need.empty()) {
      options.value = shared_wiki_widgets::buildCommonText(
          qs(gear.need), AppTheme::cur().label.withColor(palette::highlightOrange), 2);
    }
    lines.push_back(SharedGame::buildRelatedEntry(gear.id, gear.table, options));
  }
  return itemColumn(lines);
}

// One group of the page: its title (a text key with its default, or a facility's name), the key
// its box is known by, and what fills it. A group shows when the item has it and its body is not
// empty. The weapons group has no body here: the page keeps it to follow the weapon-type choice.
struct ItemGroupEntry {
  ItemGroup group;
  // Null for the groups titled by a facility (those with facility >= 0).
  const char* titleKey;
  const char* titleDefault;
  int facility;  // the facility whose name is the title, or -1
  // The object name the group's box is built under.
  const char* key;
  // Null only for the weapons group, which buildDetail builds itself.
  QWidget* (*body)(const ItemSources&, const DataTDRow&);
};

// The groups in the order the page shows them, after the basic information.
constexpr std::array<ItemGroupEntry, 19> kItemGroups{{
    {ItemGroup::mixing, "loc_qyrn_mixing_items", "调合道具", -1, "detail_related_mixing_items_group",
     &mixingLines},
    {ItemGroup::shop, nullptr, nullptr, 2, "detail_related_shop_items_group", &shopRow},
    {ItemGroup::moriverSharing, "loc_qyrn_moriver_sharing_items", "森狸人分享", -1,
     "detail_related_moriver_items_group1", &moriverRow<0>},
    {ItemGroup::moriverRequests, "loc_qyrn_moriver_requiring_items", "森狸人需求物品", -1,
     "detail_related_moriver_items_group2", &moriverRow<1>},
    {ItemGroup::moriverRewards, "loc_qyrn_moriver_rewarding_items", "森狸人兑换物品", -1,
     "detail_related_moriver_items_group3", &moriverRow<2>},
    {ItemGroup::grill, nullptr, nullptr, 14, "detail_related_grill_items_group", &grillRows},
    {ItemGroup::collectNormal, "loc_qyrn_collection_normal_rewards", "素材采集委托一般奖励", -1,
     "detail_related_collect_normal_items_group", &collectNormalRows},
    {ItemGroup::collectBonus, "loc_qyrn_collection_bonus_rewards", "素材采集委托额外奖励", -1,
     "detail_related_collect_bonus_items_group", &collectBonusPanels},
    {ItemGroup::exchange, nullptr, nullptr, 10, "detail_related_exchange_items_group", &exchangePanels},
    {ItemGroup::supportShip, nullptr, nullptr, 6, "detail_related_support_ship_group", &supportShipPanel},
    {ItemGroup::pugee, nullptr, nullptr, 22, "detail_related_pugee_items_group", &pugeeRows},
    {ItemGroup::skills, "loc_qyrn_related_skills", "相关技能", -1, "detail_related_skills_group_basic",
     &skillEntries},
    {ItemGroup::monsterMaterials, "loc_qyrn_related_monster_rewards", "相关怪物素材", -1,
     "detail_items_group_monster_materials", &monsterMaterialGrid},
    {ItemGroup::questRewards, "loc_qyrn_related_quest_rewards", "相关任务奖励", -1,
     "detail_items_group_related_quests", &questRewardLines},
    {ItemGroup::missionRewards, "loc_qyrn_related_mission_rewards", "相关使命奖励", -1,
     "detail_items_group_related_missions", &missionRewardLines},
    {ItemGroup::weapons, "loc_qyrn_related_weapons", "相关武器", -1, "detail_items_group_related_weapons",
     nullptr},
    {ItemGroup::armour, "loc_qyrn_related_armors", "相关防具", -1, "detail_related_armors_group_basic",
     &armourLines},
    {ItemGroup::talismans, "loc_qyrn_related_amulets", "相关护石", -1, "detail_related_amulets_group_basic",
     &talismanLines},
    {ItemGroup::companionGear, "loc_qyrn_related_otomo_gears", "相关随从装备", -1,
     "detail_related_a_group_basic", &companionGearLines},
}};

// Facility groups (shop 2, grill 14, exchange 10, support ship 6, pugee 22 in kItemGroups) take
// the facility's text; every other group uses its localisation key and falls back to the default.
QString groupTitle(const ItemGroupEntry& entry) {
  if (entry.facility >= 0) return qs(Local::getFacilityText(entry.facility, 0));
  return text(entry.titleKey, entry.titleDefault);
}

}  // namespace

RelatedWeaponsGroup* ItemDetailDelegate::relatedWeapons() const {
  // QPointer gives null once the region has been destroyed, so callers must check the result.
  return weapons_.data();
}

QWidget* ItemDetailDelegate::buildIcon(const DataTDRow& row) {
  // The icon is guarded like the rows, so a bad icon reference does not abort the page.
  return detail_blocks::guardedIcon("item icon",
                                    [&] { return shared_wiki_widgets::assetRefImage(ItemRow::icon(row)); });
}

QString ItemDetailDelegate::title(const DataTDRow& row) {
  return getTitleText(row, &Local::getItemName);
}

QWidget* ItemDetailDelegate::buildDetail(QWidget*, const DataTDRow& row) {
  // The weapon type picked earlier, held in global state, decides which weapons ItemSources lists.
  const int weaponType = GlobalState::instance().relatedWeaponType;
  // All lists are computed here once; every group below reads this same snapshot.
  const ItemSources s = ItemSources::of(row, CollectionTables::resultTypes, weaponType);
  const std::int64_t id = s.itemId;
  std::vector<QWidget*> groups;
  // The basic group is always first and always added.
  groups.push_back(buildGroup(text("loc_qyrn_base_information", "基础信息"), basicRows(row, id),
                              "detail_items_group_basic"));
  // Cleared before the loop, so a page without a weapons group leaves relatedWeapons() null
  // instead of pointing at an earlier build's region.
  weapons_ = nullptr;
  for (const ItemGroupEntry& entry : kItemGroups) {
    // A group whose list is absent is skipped before its body is built.
    if (!s.has(entry.group)) continue;
    QWidget* body = nullptr;
    if (entry.group == ItemGroup::weapons) {
      // The need-text lambda captures id by value, so it holds no reference into this call's
      // frame.
      auto* weapons = new RelatedWeaponsGroup(relatedWeaponRows(
          row, "recipe", [id](const DataTDRow& recipe) { return ItemSources::needText(recipe, id); }));
      // Kept so the weapons region can be found again later through relatedWeapons().
      weapons_ = weapons;
      body = weapons;
    } else {
      body = entry.body(s, row);
    }
    // A null body, meaning no surviving rows, leaves the group out even though s.has was true.
    if (body != nullptr) groups.push_back(buildGroup(groupTitle(entry), {body}, entry.key));
  }
  return detail_blocks::buildDetailBody(groups);
}

void addItemDetailDelegate(CacheClassFactories& classes) {
  // Each call of the factory makes a new delegate, so pages do not share weapons_.
  classes.detailDelegates["ItemDetailDelegate"] = []() -> std::shared_ptr<DetailDelegateBase> {
    return std::make_shared<ItemDetailDelegate>();
  };
}
