/*
 * Builds the wiki's start menu as plain data. File-local helpers make buttons (main or sub) and
 * rows (single, half or pair), each group function assembles its rows, and wikiRootMenu appends
 * the groups in order. Every label is fetched through Local at call time, so nothing carries over
 * between calls. Each address is a fixed string plus the table name or numeric filter value the
 * target page takes.
 */
#include "domain/wiki/pages/wiki_root_menu.h"

#include <array>

#include "domain/gamedata/local.h"
#include "domain/wiki/pages/end_drawer_route.h"

namespace {

// Wraps Local::tr with only a default text. An empty default is passed when none is given, as for
// the weapon names.
std::string tr(std::string_view key, std::string_view def = {}) {
  return Local::tr(key, Local::TrOptions{.def = def});
}

// Main and sub buttons differ only in the flag; label and url are moved in.
WikiMenuButton mainButton(std::string label, std::string url) {
  return {true, std::move(label), std::move(url)};
}
WikiMenuButton subButton(std::string label, std::string url) {
  return {false, std::move(label), std::move(url)};
}
// single and half both hold one button and differ only in emptyCell.
WikiMenuRow single(WikiMenuButton button) {
  return {{std::move(button)}, false};
}
WikiMenuRow half(WikiMenuButton button) {
  return {{std::move(button)}, true};
}
WikiMenuRow pair(WikiMenuButton a, WikiMenuButton b) {
  return {{std::move(a), std::move(b)}, false};
}

WikiMenuGroup weapons() {
  // The weapon types in menu order, two to a row, with their names' text keys (no default text).
  constexpr std::array<std::pair<const char*, const char*>, 14> kTypes = {{
      {"RefEquipment_0001_000", "longsword"},
      {"RefEquipment_0001_003", "tachi"},
      {"RefEquipment_0001_001", "shortsword"},
      {"RefEquipment_0001_002", "twinsword"},
      {"RefEquipment_0001_004", "hammer"},
      {"RefEquipment_0001_005", "whistle"},
      {"RefEquipment_0001_006", "lance"},
      {"RefEquipment_0001_007", "gunlance"},
      {"RefEquipment_0001_008", "slashaxe"},
      {"RefEquipment_0001_009", "chargeaxe"},
      {"RefEquipment_0001_010", "rod"},
      {"RefEquipment_0001_013", "lightbowgun"},
      {"RefEquipment_0001_012", "heavybowgun"},
      {"RefEquipment_0001_011", "bow"},
  }};
  WikiMenuGroup group{tr("loc_qyrn_weapons", "武器"), {}};
  // Each pass pairs kTypes[i] with kTypes[i + 1], so the table's count has to stay even. The 14
  // types give seven rows, and the kinsect list follows as an eighth, half-width row.
  for (std::size_t i = 0; i < kTypes.size(); i += 2) {
    const auto button = [](const std::pair<const char*, const char*>& type) {
      return mainButton(tr(type.first), std::string("app://wiki/list/weapons/") + type.second);
    };
    group.rows.push_back(pair(button(kTypes[i]), button(kTypes[i + 1])));
  }
  group.rows.push_back(
      half(mainButton(tr("RefEquipment_0001_010_0", "猎虫"), "app://wiki/list/rodinsectdata")));
  return group;
}

WikiMenuGroup monsters() {
  // Monster sizes 0–3 become two rows of sub buttons under the all-monsters button, each filtering
  // the list by ?size=n.
  const auto size = [](int n) {
    return subButton(Local::getMonsterSizeName(n), "app://wiki/list/monsters?size=" + std::to_string(n));
  };
  return {tr("loc_qyrn_monsters", "怪物"),
          {single(mainButton(tr("loc_qyrn_monsters", "怪物"), "app://wiki/list/monsters")),
           pair(size(0), size(1)), pair(size(2), size(3))}};
}

WikiMenuGroup quests() {
  // Mission sources 0 and 1 pass their number into the filter unchanged.
  const auto mission = [](int n) {
    return subButton(Local::getNPCMissionSource(n),
                     "app://wiki/list/activities?mission_source=" + std::to_string(n));
  };
  // The quest sources 1 to 3 filter as 0 to 2.
  const auto quest = [](int n) {
    // Quest 1 gets the label of source 1 but the filter quest_source=0. Quest 3, the odd one out,
    // takes a half row.
    return subButton(Local::getQuestSourceName(n),
                     "app://wiki/list/quests?quest_source=" + std::to_string(n - 1));
  };
  return {tr("loc_qyrn_quests", "任务"),
          {single(mainButton(tr("loc_qyrn_missions_list", "使命一览"), "app://wiki/list/activities")),
           pair(mission(0), mission(1)),
           single(mainButton(tr("loc_qyrn_quests_list", "任务一览"), "app://wiki/list/quests")),
           pair(quest(1), quest(2)), half(quest(3))}};
}

WikiMenuGroup items() {
  WikiMenuGroup group{tr("loc_qyrn_items", "物品"),
                      {single(mainButton(tr("loc_qyrn_items_list", "道具一览"), "app://wiki/list/itemdata")),
                       single(mainButton(tr("loc_qyrn_mixing_items_list", "调合道具一览"),
                                         "app://wiki/list/itemdata?itemmix=0"))}};
  // With 13 types the loop emits six pairs, 0–1 through 10–11, and stops at n = 12 because 13 < 13
  // fails. Type 12 then takes the trailing half row.
  constexpr int kItemTypes = 13;
  const auto type = [](int n) {
    return subButton(Local::getItemType(n), "app://wiki/list/itemdata?itemtype=" + std::to_string(n));
  };
  for (int n = 0; n + 1 < kItemTypes; n += 2) group.rows.push_back(pair(type(n), type(n + 1)));
  group.rows.push_back(half(type(kItemTypes - 1)));
  return group;
}

WikiMenuGroup facilities() {
  // Each facility button opens an end-drawer page. Its label comes from getFacilityText with the
  // facility's number and 0, and its path from facilityPath.
  constexpr std::array<FacilityPage, 7> kOrder = {
      FacilityPage::exchangeItems, FacilityPage::shopItems,    FacilityPage::supportShip,
      FacilityPage::grillItems,    FacilityPage::moriverItems, FacilityPage::collectItems,
      FacilityPage::pugeeItems,
  };
  WikiMenuGroup group{tr("loc_qyrn_facilities", "设施"), {}};
  for (const FacilityPage page : kOrder) {
    group.rows.push_back(single(mainButton(Local::getFacilityText(facilityNumber(page), 0),
                                           "app://enddrawer/" + std::string(facilityPath(page)))));
  }
  return group;
}

}  // namespace

// Groups are appended in the header's order. Armour, skills, companion gear, others and tools are
// built inline because they hold only fixed single rows.
std::vector<WikiMenuGroup> wikiRootMenu() {
  std::vector<WikiMenuGroup> menu;
  menu.push_back(weapons());
  menu.push_back({tr("loc_qyrn_armors", "防具"),
                  {single(mainButton(tr("loc_qyrn_armors_list", "防具一览"), "app://wiki/list/armordata")),
                   single(mainButton(tr("loc_qyrn_armorseries_list", "系列防具一览"),
                                     "app://wiki/list/armorseriesdata")),
                   single(mainButton(tr("loc_qyrn_decors", "装饰品"), "app://wiki/list/accessorydata")),
                   single(mainButton(tr("loc_qyrn_amulets", "护石"), "app://wiki/list/amuletdata"))}});
  menu.push_back(monsters());
  menu.push_back(quests());
  menu.push_back(
      {tr("loc_qyrn_skills", "技能"),
       {single(mainButton(tr("loc_qyrn_skills_list", "技能一览"), "app://wiki/list/skillcommondata"))}});
  menu.push_back(items());
  menu.push_back(
      // The two button keys are the companion lists' own names, with their defaults.
      {tr("loc_qyrn_otomo_gears", "随从装备"),
       {single(mainButton(tr("loc_qyrn_otomo_weapons", "Tobbi武器"), "app://wiki/list/otomoweapondata")),
        single(mainButton(tr("loc_qyrn_otomo_armors", "Tobbi防具"), "app://wiki/list/otomoarmordata"))}});
  menu.push_back(
      {tr("loc_qyrn_others", "其他"),
       {single(mainButton(tr("loc_qyrn_medals", "勋章"), "app://wiki/list/medaldata")),
        single(mainButton(tr("loc_qyrn_title_words", "称号"), "app://wiki/list/title_worddata"))}});
  menu.push_back(facilities());
  menu.push_back({tr("loc_qyrn_misc_tools", "小工具"),
                  {single(mainButton(tr("loc_qyrn_meals_sim", "猫饭模拟器"), "app://enddrawer/meals")),
                   single(mainButton(tr("loc_qyrn_artian_weapon_editor", "机械武器编辑器"),
                                     "app://sub/artian_weapon"))}});
  return menu;
}
