#include "domain/wiki/pages/item_sources.h"

#include <algorithm>
#include <map>

#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/cache_indexes.h"
#include "domain/wiki/pages/safe_cells.h"

namespace {

// The related rows of a table, each once: a row that names the item in two of its linking
// columns (a monster reward of the item at both ranks, a recipe that makes and uses it) hangs on
// the item twice, and is still one source.
std::vector<DataTDRow*> itemRelatedRows(const DataTDRow& item, std::string_view table) {
  const std::vector<DataTDRow*>* rows = item.related(table);
  if (rows == nullptr) return {};
  std::vector<DataTDRow*> once;
  once.reserve(rows->size());
  for (DataTDRow* row : *rows)
    if (std::find(once.begin(), once.end(), row) == once.end()) once.push_back(row);
  return once;
}

std::int64_t itemRowId(const DataTDRow& row) {
  return safe_cells::intOf(row, "id");
}

ItemFacilityRow itemFacilityRow(const DataTDRow* row, const std::string& page, std::int64_t offset = 0) {
  return {row, "app://enddrawer/" + page + "?id=" + std::to_string(itemRowId(*row) + offset)};
}

std::vector<ItemFacilityRow> itemFacilityRows(const std::vector<DataTDRow*>& rows, const std::string& page) {
  std::vector<ItemFacilityRow> out;
  out.reserve(rows.size());
  for (const DataTDRow* row : rows) out.push_back(itemFacilityRow(row, page));
  return out;
}

// The first position of `id` in the list, or −1.
int itemPositionOf(const std::vector<std::int64_t>& list, std::int64_t id) {
  const auto it = std::find(list.begin(), list.end(), id);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The first element of a monster reward band: the low-rank cell (an id, or a list whose first
// element counts) or the first high-rank entry; 0 for none.
std::int64_t itemFirstOfBand(const DataTDRow& row, std::string_view column) {
  return safe_cells::intAtOr0(row, column, 0) != 0 ? safe_cells::intAtOr0(row, column, 0)
                                                   : safe_cells::intOf(row, column);
}

void itemSortRewards(std::vector<ItemReward>& rewards) {
  std::stable_sort(rewards.begin(), rewards.end(), [](const ItemReward& a, const ItemReward& b) {
    if (a.key != b.key) return a.key > b.key;
    if (a.num != b.num) return a.num > b.num;
    return a.probability > b.probability;
  });
}

}  // namespace

std::string ItemSources::needText(const DataTDRow& recipe, std::int64_t itemId) {
  const int at = itemPositionOf(safe_cells::intListOf(recipe, "item_ids"), itemId);
  if (at < 0) return {};
  return "x" + std::to_string(safe_cells::intAtOr0(recipe, "_ItemNum", static_cast<std::size_t>(at)));
}

std::string ItemSources::rateText(std::int64_t probability, std::int64_t num) {
  std::string text = std::to_string(probability) + "%";
  if (num >= 2) text += " x" + std::to_string(num);
  return text;
}

std::string ItemSources::priceText(std::int64_t price) {
  return price == 0 ? "-" : std::to_string(price);
}

std::vector<std::int64_t> ItemSources::relatedSkills(std::int64_t itemId) {
  static constexpr std::array<std::int64_t, 10> kItems = {67108867, 67108951, 67108952, 67108961, 67109003,
                                                          67109004, 67109018, 67109019, 67109054, 67109055};
  if (std::find(kItems.begin(), kItems.end(), itemId) == kItems.end()) return {};
  return {16777312};
}

ItemSources ItemSources::of(const DataTDRow& item, std::span<const std::int64_t> resultTypes,
                            int weaponType) {
  ItemSources s;
  const std::int64_t id = itemRowId(item);
  s.itemId = id;
  auto show = [&s](ItemGroup group, bool when) { s.shown[static_cast<std::size_t>(group)] = when; };
  show(ItemGroup::basic, true);

  // Mixing: the recipes that make the item first, then those that use it.
  const auto recipes = itemRelatedRows(item, "itemrecipe");
  std::vector<const DataTDRow*> ordered(recipes.begin(), recipes.end());
  std::stable_partition(ordered.begin(), ordered.end(),
                        [id](const DataTDRow* r) { return safe_cells::intOf(*r, "item_id") == id; });
  for (const DataTDRow* r : ordered) {
    ItemMixLine line;
    line.inputs = safe_cells::intListOf(*r, "item_ids");
    line.inputNums.assign(line.inputs.size(), 1);
    line.output = safe_cells::intOf(*r, "item_id");
    line.outputNum = safe_cells::intOf(*r, "_Num");
    s.mixing.push_back(std::move(line));
  }
  show(ItemGroup::mixing, !recipes.empty());

  // Single-row facility groups: their first row.
  if (const auto rows = itemRelatedRows(item, "itemshopdata"); !rows.empty()) {
    s.shop = itemFacilityRow(rows.front(), "shop_items");
    show(ItemGroup::shop, true);
  }
  constexpr std::array<std::pair<const char*, ItemGroup>, 3> kMoriver = {
      {{"moriversharingdata", ItemGroup::moriverSharing},
       {"moriverswoprequire", ItemGroup::moriverRequests},
       {"moriverswopreward", ItemGroup::moriverRewards}}};
  for (std::size_t i = 0; i < kMoriver.size(); ++i) {
    const auto rows = itemRelatedRows(item, kMoriver[i].first);
    if (rows.empty()) continue;
    s.moriver[i] = itemFacilityRow(rows.front(), "moriver_items", 100 * static_cast<std::int64_t>(i));
    show(kMoriver[i].second, true);
  }
  if (const auto rows = itemRelatedRows(item, "supportshipdata"); !rows.empty()) {
    s.supportShip = itemFacilityRow(rows.front(), "support_ship");
    show(ItemGroup::supportShip, true);
  }

  // List groups: every row.
  s.grill = itemFacilityRows(itemRelatedRows(item, "grilldata"), "grill_items");
  show(ItemGroup::grill, !s.grill.empty());
  s.collectNormal = itemFacilityRows(itemRelatedRows(item, "collectionitemdata"), "collect_items");
  show(ItemGroup::collectNormal, !s.collectNormal.empty());
  s.pugee = itemFacilityRows(itemRelatedRows(item, "pugeeitemdata"), "pugee_items");
  show(ItemGroup::pugee, !s.pugee.empty());

  for (const DataTDRow* row : itemRelatedRows(item, "collectionbonusitemdata")) {
    ItemCollectBonus bonus;
    bonus.row = row;
    bonus.resultType = safe_cells::intOf(*row, "_TableType");
    const auto type = std::find(resultTypes.begin(), resultTypes.end(), bonus.resultType);
    bonus.outcome = type == resultTypes.end() ? -1 : static_cast<int>(type - resultTypes.begin());
    bonus.time = itemPositionOf(safe_cells::intListOf(*row, "reward_item_ids"), id);
    bonus.timeNamed = bonus.time >= 0 && bonus.time <= 4;
    bonus.url = "app://enddrawer/collect_items";
    if (bonus.timeNamed) bonus.url += "?id=" + std::to_string(1000 + 10 * bonus.outcome + bonus.time);
    s.collectBonus.push_back(std::move(bonus));
  }
  show(ItemGroup::collectBonus, !s.collectBonus.empty());

  // Exchange: runs of consecutive rows of one NPC at one stage.
  for (const DataTDRow* row : itemRelatedRows(item, "barterdata")) {
    const std::int64_t npc = safe_cells::intOf(*row, "_NpcId");
    const std::int64_t stage = safe_cells::intOf(*row, "_Stage");
    if (s.exchange.empty() || s.exchange.back().npc != npc || s.exchange.back().stage != stage)
      s.exchange.push_back({npc, stage, {}});
    s.exchange.back().rows.push_back(itemFacilityRow(row, "exchange_items"));
  }
  show(ItemGroup::exchange, !s.exchange.empty());

  s.skills = relatedSkills(id);
  show(ItemGroup::skills, !s.skills.empty());

  // Monster materials: rows giving the item at low rank or as the first high-rank reward, by
  // monster, then by their better first chance.
  struct Material {
    ItemMonsterMaterial m;
    std::int64_t best;
  };
  std::vector<Material> materials;
  for (const DataTDRow* row : itemRelatedRows(item, "monster_rewards")) {
    const bool low = itemFirstOfBand(*row, "item_id_lr") == id;
    const bool high = safe_cells::intAtOr0(*row, "item_ids_hr", 0) == id;
    if (!low && !high) continue;
    Material m{{itemRowId(*row), safe_cells::intOf(*row, "mon_id"), {}},
               std::max(itemFirstOfBand(*row, "_probabilityStory"),
                        safe_cells::intAtOr0(*row, "_probabilityEx", 0))};
    if (low) m.m.bands.push_back(0);
    if (high) m.m.bands.push_back(1);
    materials.push_back(std::move(m));
  }
  std::stable_sort(materials.begin(), materials.end(), [](const Material& a, const Material& b) {
    if (a.m.monsterId != b.m.monsterId) return a.m.monsterId < b.m.monsterId;
    return a.best > b.best;
  });
  for (Material& m : materials) s.monsterMaterials.push_back(std::move(m.m));
  show(ItemGroup::monsterMaterials, !itemRelatedRows(item, "monster_rewards").empty());

  // Quest and mission rewards through the reward index.
  for (const DataTDRow* row : itemRelatedRows(item, "common_rewards_data")) {
    const std::int64_t table = safe_cells::intOf(*row, "_tableId");
    const std::int64_t p = safe_cells::intOf(*row, "_probability");
    const std::int64_t n = safe_cells::intOf(*row, "_num");
    const auto quests = cache::cacheQuestRewardTableRelatedQuestsIds.find(table);
    if (quests == cache::cacheQuestRewardTableRelatedQuestsIds.end()) continue;
    for (std::int64_t q : quests->second) {
      const DataTDRow* mission = Cache::getTableRowByIDSafely("missions", q);
      if (mission == nullptr) continue;
      if (const DataTDRow* quest = Cache::getTableRowByIDSafely("quests", q)) {
        s.questRewards.push_back({q, safe_cells::intOf(*quest, "_QuestSource"), n, p, false});
        continue;
      }
      const auto objectives = itemRelatedRows(*mission, "activities_objectives");
      if (objectives.empty()) continue;
      s.missionRewards.push_back({q, safe_cells::intOf(*objectives.front(), "activity_id"), n, p, false});
    }
  }
  itemSortRewards(s.questRewards);
  itemSortRewards(s.missionRewards);
  for (std::size_t i = 0; i < s.questRewards.size(); ++i)
    s.questRewards[i].startsSource = i == 0 || s.questRewards[i].key != s.questRewards[i - 1].key;
  show(ItemGroup::questRewards, !s.questRewards.empty());
  show(ItemGroup::missionRewards, !s.missionRewards.empty());

  // Gear that needs the item.
  int weaponRecipes = 0;
  for (std::size_t t = 0; t < kWeaponTypes.size(); ++t) {
    const auto rows = itemRelatedRows(item, std::string(kWeaponTypes[t]) + "recipe");
    s.weaponCounts[t] = static_cast<int>(rows.size());
    weaponRecipes += s.weaponCounts[t];
    if (static_cast<int>(t) != weaponType) continue;
    for (const DataTDRow* row : rows) {
      const std::int64_t weapon = itemRowId(*row);
      if (std::any_of(s.weapons.begin(), s.weapons.end(),
                      [&](const ItemGearNeed& g) { return g.id == weapon; }))
        continue;
      s.weapons.push_back({weapon, kWeaponTypes[t], needText(*row, id)});
    }
  }
  show(ItemGroup::weapons, weaponRecipes > 0);
  for (const DataTDRow* row : itemRelatedRows(item, "armorrecipedata"))
    s.armour.push_back({itemRowId(*row), "armordata", needText(*row, id)});
  show(ItemGroup::armour, !s.armour.empty());
  for (const DataTDRow* row : itemRelatedRows(item, "amuletrecipedata"))
    s.talismans.push_back({itemRowId(*row), "amuletdata", needText(*row, id)});
  show(ItemGroup::talismans, !s.talismans.empty());
  for (const DataTDRow* row : itemRelatedRows(item, "otomoequiprecipe")) {
    const char* table = safe_cells::intOf(*row, "_EquipCategory") == 0 ? "otomoweapondata" : "otomoarmordata";
    s.companionGear.push_back({itemRowId(*row), table, needText(*row, id)});
  }
  show(ItemGroup::companionGear, !s.companionGear.empty());
  return s;
}
