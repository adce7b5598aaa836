// The relations between the game tables, linked once after every data load.
#include <string>

#include "base/sdk/core/logger.h"
#include "base/sdk/formats/td_op.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/weapon_type.h"

namespace {

using Columns = std::vector<std::pair<std::string_view, std::string_view>>;

// A recipe table links its result, its materials and the mission that unlocks it.
Cache::RelationDef recipe(std::string_view source, std::string_view result) {
  // recipe("bowrecipe", "bow") links bowrecipe's id to bow, item_ids to itemdata and
  // unlock_quest_id to missions; every recipe table uses these three columns.
  return {source, Columns{{"id", result}, {"item_ids", "itemdata"}, {"unlock_quest_id", "missions"}}};
}

// List order is link order. A source table can appear more than once (lightbowgun, heavybowgun,
// supportshipdata), and each appearance is a separate relation.
std::vector<Cache::RelationDef> buildRelationList() {
  std::vector<Cache::RelationDef> list = {
      // Skills of skill levels, armour (and its series), decorations and talismans.
      {"skilldata", Columns{{"rel_skill_id", "skillcommondata"}}},
      {"armordata", Columns{{"rel_series_id", "armorseriesdata"}, {"skill_id", "skillcommondata"}}},
      {"accessorydata", Columns{{"skill_id", "skillcommondata"}}},
      {"amuletdata", Columns{{"skill_id", "skillcommondata"}}},
      // Monster tables.
      {"enemydata", Columns{{"udid", "monsters"}}},
      {"monster_parts", Columns{{"monster_id", "monsters"}}},
      {"monster_meats", Columns{{"monster_id", "monsters"}}},
      {"monster_partbreak_rewards", Columns{{"monster_part_id", "monsters"}}},
      {"monster_rewards",
       Columns{{"item_id_lr", "itemdata"}, {"item_ids_hr", "itemdata"}, {"mon_id", "monsters"}}},
      // Skills of each weapon type, in this order (not the weapon-type order).
      {"longsword", Columns{{"skill_id", "skillcommondata"}}},
      {"shortsword", Columns{{"skill_id", "skillcommondata"}}},
      {"twinsword", Columns{{"skill_id", "skillcommondata"}}},
      {"tachi", Columns{{"skill_id", "skillcommondata"}}},
      {"hammer", Columns{{"skill_id", "skillcommondata"}}},
      {"whistle", Columns{{"skill_id", "skillcommondata"}}},
      {"lance", Columns{{"skill_id", "skillcommondata"}}},
      {"gunlance", Columns{{"skill_id", "skillcommondata"}}},
      {"slashaxe", Columns{{"skill_id", "skillcommondata"}}},
      {"chargeaxe", Columns{{"skill_id", "skillcommondata"}}},
      {"rod", Columns{{"skill_id", "skillcommondata"}}},
      {"heavybowgun", Columns{{"skill_id", "skillcommondata"}}},
      {"lightbowgun", Columns{{"skill_id", "skillcommondata"}}},
      {"bow", Columns{{"skill_id", "skillcommondata"}}},
      // The bowgun customisation chain.
      {"lightbowgun", Columns{{"_CustomizePattern", "bowguncustomizedata"}}},
      {"heavybowgun", Columns{{"_CustomizePattern", "bowguncustomizedata"}}},
      {"bowguncustomizedata", Columns{{"_ItemID", "bowguncustomizeitemdata"}}},
      // Recipes.
      {"itemrecipe", Columns{{"item_id", "itemdata"}, {"item_ids", "itemdata"}}},
      recipe("armorrecipedata", "armordata"),
      recipe("amuletrecipedata", "amuletdata"),
      recipe("longswordrecipe", "longsword"),
      recipe("shortswordrecipe", "shortsword"),
      recipe("twinswordrecipe", "twinsword"),
      recipe("tachirecipe", "tachi"),
      recipe("hammerrecipe", "hammer"),
      recipe("whistlerecipe", "whistle"),
      recipe("lancerecipe", "lance"),
      recipe("gunlancerecipe", "gunlance"),
      recipe("slashaxerecipe", "slashaxe"),
      recipe("chargeaxerecipe", "chargeaxe"),
      recipe("rodrecipe", "rod"),
      recipe("heavybowgunrecipe", "heavybowgun"),
      recipe("lightbowgunrecipe", "lightbowgun"),
      recipe("bowrecipe", "bow"),
      recipe("rodinsectrecipedata", "rodinsectdata"),
  };
  // Upgrade trees: a tree row carries its weapon's id in "udid".
  static const std::string kTreeNames[kWeaponTypeCount] = {
      "longswordtree", "tachitree",       "shortswordtree",  "twinswordtree", "hammertree",
      "whistletree",   "lancetree",       "gunlancetree",    "slashaxetree",  "chargeaxetree",
      "rodtree",       "lightbowguntree", "heavybowguntree", "bowtree"};
  // Tree names are paired with weaponTypeName(t) by index, so kTreeNames must follow the
  // weapon-type index order, not the skill order above. The array is static, so views into its
  // strings stay valid inside the cached list.
  for (int t = 0; t < kWeaponTypeCount; ++t) {
    list.push_back({kTreeNames[t], Columns{{"udid", weaponTypeName(t)}}});
  }
  const std::vector<Cache::RelationDef> rest = {
      // Missions, quests and hunter-rank caps.
      {"activities_objectives", Columns{{"activity_id", "activities"}, {"mission_id", "missions"}}},
      {"quests", Columns{{"udid", "missions"}, {"premission_id", "missions"}}},
      {"missions", Columns{{"open_mission_ids", "missions"}, {"while_mission_id", "missions"}}},
      {"hr_cap", Columns{{"clear_quest_ids", "quests"}, {"clear_mission_ids", "missions"}}},
      {"common_rewards_data", Columns{{"item_id", "itemdata"}}},
      // Facilities.
      {"barterdata", Columns{{"reward_item_ids", "itemdata"}, {"request_item_id", "itemdata"}}},
      {"grilldata", Columns{{"reward_item_ids", "itemdata"}, {"item_id", "itemdata"}}},
      {"itemshopdata", Columns{{"item_id", "itemdata"}}},
      {"supportshipdata", Columns{{"item_id", "itemdata"}}},
  };
  // Appended after the trees so the link order stays: skills, recipes, trees, then missions and
  // facilities.
  list.insert(list.end(), rest.begin(), rest.end());
  // A support-ship weapon id may belong to any weapon type, so it is linked against each type's
  // table in turn; only the one holding the id gets rows.
  for (int t = 0; t < kWeaponTypeCount; ++t) {
    // Gives 14 relations with the same source and column, one for each weapon type's table.
    list.push_back({"supportshipdata", Columns{{"weapon_id", weaponTypeName(t)}}});
  }
  const std::vector<Cache::RelationDef> tail = {
      {"moriverswoprequire", Columns{{"item_id", "itemdata"}}},
      {"moriverswopreward", Columns{{"item_id", "itemdata"}}},
      {"moriversharingdata", Columns{{"item_id", "itemdata"}}},
      {"collectionitemdata", Columns{{"item_id", "itemdata"}}},
      {"collectionbonusitemdata", Columns{{"reward_item_ids", "itemdata"}}},
      {"pugeeitemdata", Columns{{"item_id", "itemdata"}}},
      {"monsters_badconditions", Columns{{"mon_id", "monsters"}}},
      {"monster_actions", Columns{{"monster_id", "monsters"}}},
      // Companion gear.
      {"otomoweapondata", Columns{{"rel_series_id", "otomoequipseriesdata"}, {"id", "otomoequiprecipe"}}},
      {"otomoarmordata", Columns{{"rel_series_id", "otomoequipseriesdata"}, {"id", "otomoequiprecipe"}}},
      {"otomoequiprecipe", Columns{{"item_ids", "itemdata"}}},
      // Map markers: a map lists its markers, a marker its loot row.
      {"map_markers", Columns{{"map_id", "maps"}, {"loot_type_id", "map_loot_data"}}},
  };
  // The remaining relations go last, ending with the companion gear and the map markers.
  list.insert(list.end(), tail.begin(), tail.end());
  return list;
}

}  // namespace

const std::vector<Cache::RelationDef>& Cache::relationList() {
  // Built on the first call only; every later call returns the same vector, whose string_views
  // point at literals or the static kTreeNames.
  static const std::vector<RelationDef> list = buildRelationList();
  return list;
}

void Cache::preloadRelations() {
  // Reads Cache::tableSource on every lookup rather than capturing it. A source set later by
  // setTableSource is therefore used, and an empty source gives null instead of a call.
  const TdTableLookup lookup = [](std::string_view id) -> DataTD* {
    const TdTableLookup& source = Cache::tableSource();
    return source ? source(id) : nullptr;
  };
  std::vector<TDRelation> relations;
  relations.reserve(relationList().size());
  for (const RelationDef& relation : relationList()) {
    std::vector<std::pair<std::string, std::string>> columns;
    columns.reserve(relation.columns.size());
    // TDRelation takes owned strings, so each view pair is copied into a std::string pair.
    for (const auto& [column, target] : relation.columns) columns.emplace_back(column, target);
    // Every relation gets the same lookup, so all of them resolve tables through the current
    // source.
    relations.emplace_back(std::string(relation.source), columns, lookup);
  }
  // Links every relation in one call, in the order of relationList.
  TdOp::loadRelations(relations, lookup);
  // Printed only after loadRelations returns; an error from it leaves the line unprinted and stops
  // the caller's start-up.
  consolePrint("所有数据关系加载完毕.");
}
