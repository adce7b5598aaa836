#include "domain/wiki/pages/item_sources.h"

#include <algorithm>
#include <map>
#include <span>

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

namespace item_collectors {

// What a group's collector reads: the item, its id, and the page's choices.
struct ItemSourceQuery {
  const DataTDRow& item;
  std::int64_t id;
  std::span<const std::int64_t> resultTypes;
  int weaponType;
};

// A collector fills its group's part of the sources and says whether the page shows the group.
using ItemCollector = bool (*)(ItemSources&, const ItemSourceQuery&);

// Mixing: the recipes that make the item first, then those that use it.
bool collectMixing(ItemSources& s, const ItemSourceQuery& q) {
  const auto recipes = itemRelatedRows(q.item, "itemrecipe");
  std::vector<const DataTDRow*> ordered(recipes.begin(), recipes.end());
  std::stable_partition(ordered.begin(), ordered.end(),
                        [&q](const DataTDRow* r) { return safe_cells::intOf(*r, "item_id") == q.id; });
  for (const DataTDRow* r : ordered) {
    ItemMixLine line;
    line.inputs = safe_cells::intListOf(*r, "item_ids");
    line.inputNums.assign(line.inputs.size(), 1);
    line.output = safe_cells::intOf(*r, "item_id");
    line.outputNum = safe_cells::intOf(*r, "_Num");
    s.mixing.push_back(std::move(line));
  }
  return !recipes.empty();
}

// Single-row facility groups show their first row.
bool collectShop(ItemSources& s, const ItemSourceQuery& q) {
  const auto rows = itemRelatedRows(q.item, "itemshopdata");
  if (!rows.empty()) s.shop = itemFacilityRow(rows.front(), "shop_items");
  return !rows.empty();
}

// The three pages of the moriver's trades share one facility page, a hundred ids apart.
template <std::size_t I>
bool collectMoriver(ItemSources& s, const ItemSourceQuery& q) {
  static constexpr std::array<const char*, 3> kTables = {"moriversharingdata", "moriverswoprequire",
                                                         "moriverswopreward"};
  const auto rows = itemRelatedRows(q.item, kTables[I]);
  if (!rows.empty())
    s.moriver[I] = itemFacilityRow(rows.front(), "moriver_items", 100 * static_cast<std::int64_t>(I));
  return !rows.empty();
}

bool collectSupportShip(ItemSources& s, const ItemSourceQuery& q) {
  const auto rows = itemRelatedRows(q.item, "supportshipdata");
  if (!rows.empty()) s.supportShip = itemFacilityRow(rows.front(), "support_ship");
  return !rows.empty();
}

// List groups show every row.
bool collectGrill(ItemSources& s, const ItemSourceQuery& q) {
  s.grill = itemFacilityRows(itemRelatedRows(q.item, "grilldata"), "grill_items");
  return !s.grill.empty();
}

bool collectNormal(ItemSources& s, const ItemSourceQuery& q) {
  s.collectNormal = itemFacilityRows(itemRelatedRows(q.item, "collectionitemdata"), "collect_items");
  return !s.collectNormal.empty();
}

bool collectPugee(ItemSources& s, const ItemSourceQuery& q) {
  s.pugee = itemFacilityRows(itemRelatedRows(q.item, "pugeeitemdata"), "pugee_items");
  return !s.pugee.empty();
}

bool collectBonus(ItemSources& s, const ItemSourceQuery& q) {
  for (const DataTDRow* row : itemRelatedRows(q.item, "collectionbonusitemdata")) {
    ItemCollectBonus bonus;
    bonus.row = row;
    bonus.resultType = safe_cells::intOf(*row, "_TableType");
    const auto type = std::find(q.resultTypes.begin(), q.resultTypes.end(), bonus.resultType);
    bonus.outcome = type == q.resultTypes.end() ? -1 : static_cast<int>(type - q.resultTypes.begin());
    bonus.time = itemPositionOf(safe_cells::intListOf(*row, "reward_item_ids"), q.id);
    bonus.timeNamed = bonus.time >= 0 && bonus.time <= 4;
    bonus.url = "app://enddrawer/collect_items";
    if (bonus.timeNamed) bonus.url += "?id=" + std::to_string(1000 + 10 * bonus.outcome + bonus.time);
    s.collectBonus.push_back(std::move(bonus));
  }
  return !s.collectBonus.empty();
}

// Exchange: runs of consecutive rows of one NPC at one stage.
bool collectExchange(ItemSources& s, const ItemSourceQuery& q) {
  for (const DataTDRow* row : itemRelatedRows(q.item, "barterdata")) {
    const std::int64_t npc = safe_cells::intOf(*row, "_NpcId");
    const std::int64_t stage = safe_cells::intOf(*row, "_Stage");
    if (s.exchange.empty() || s.exchange.back().npc != npc || s.exchange.back().stage != stage)
      s.exchange.push_back({npc, stage, {}});
    s.exchange.back().rows.push_back(itemFacilityRow(row, "exchange_items"));
  }
  return !s.exchange.empty();
}

bool collectSkills(ItemSources& s, const ItemSourceQuery& q) {
  s.skills = ItemSources::relatedSkills(q.id);
  return !s.skills.empty();
}

// Monster materials: rows giving the item at low rank or as the first high-rank reward, by
// monster, then by their better first chance. The group shows whenever a monster reward names the
// item, even in a band the grid leaves out.
bool collectMonsterMaterials(ItemSources& s, const ItemSourceQuery& q) {
  struct Material {
    ItemMonsterMaterial m;
    std::int64_t best;
  };
  const auto rewards = itemRelatedRows(q.item, "monster_rewards");
  std::vector<Material> materials;
  for (const DataTDRow* row : rewards) {
    const bool low = itemFirstOfBand(*row, "item_id_lr") == q.id;
    const bool high = safe_cells::intAtOr0(*row, "item_ids_hr", 0) == q.id;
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
  return !rewards.empty();
}

// Quest and mission rewards through the reward index: a reward table's quest ids name quests or,
// through their first objective, missions. Both lists come from one walk over the item's reward
// rows, each sorted.
void collectRewards(const ItemSourceQuery& q, ItemSources& s) {
  for (const DataTDRow* row : itemRelatedRows(q.item, "common_rewards_data")) {
    const std::int64_t table = safe_cells::intOf(*row, "_tableId");
    const std::int64_t p = safe_cells::intOf(*row, "_probability");
    const std::int64_t n = safe_cells::intOf(*row, "_num");
    const auto ids = cache::cacheQuestRewardTableRelatedQuestsIds.find(table);
    if (ids == cache::cacheQuestRewardTableRelatedQuestsIds.end()) continue;
    for (std::int64_t id : ids->second) {
      const DataTDRow* mission = Cache::getTableRowByIDSafely("missions", id);
      if (mission == nullptr) continue;
      if (const DataTDRow* quest = Cache::getTableRowByIDSafely("quests", id)) {
        s.questRewards.push_back({id, safe_cells::intOf(*quest, "_QuestSource"), n, p, false});
        continue;
      }
      const auto objectives = itemRelatedRows(*mission, "activities_objectives");
      if (objectives.empty()) continue;
      s.missionRewards.push_back({id, safe_cells::intOf(*objectives.front(), "activity_id"), n, p, false});
    }
  }
  itemSortRewards(s.questRewards);
  itemSortRewards(s.missionRewards);
}

// Fills the mission rewards too: the table runs it before the mission group (checked below).
bool collectQuestRewards(ItemSources& s, const ItemSourceQuery& q) {
  collectRewards(q, s);
  for (std::size_t i = 0; i < s.questRewards.size(); ++i)
    s.questRewards[i].startsSource = i == 0 || s.questRewards[i].key != s.questRewards[i - 1].key;
  return !s.questRewards.empty();
}

// The quest collector, which runs first, has filled the list.
bool collectMissionRewards(ItemSources& s, const ItemSourceQuery&) {
  return !s.missionRewards.empty();
}

// Weapons that need the item: counted for every weapon type (the page's type choice), listed for
// the chosen one.
bool collectWeapons(ItemSources& s, const ItemSourceQuery& q) {
  int weaponRecipes = 0;
  for (std::size_t t = 0; t < ItemSources::kWeaponTypes.size(); ++t) {
    const auto rows = itemRelatedRows(q.item, std::string(ItemSources::kWeaponTypes[t]) + "recipe");
    s.weaponCounts[t] = static_cast<int>(rows.size());
    weaponRecipes += s.weaponCounts[t];
    if (static_cast<int>(t) != q.weaponType) continue;
    for (const DataTDRow* row : rows) {
      const std::int64_t weapon = itemRowId(*row);
      if (std::any_of(s.weapons.begin(), s.weapons.end(),
                      [&](const ItemGearNeed& g) { return g.id == weapon; }))
        continue;
      s.weapons.push_back({weapon, ItemSources::kWeaponTypes[t], ItemSources::needText(*row, q.id)});
    }
  }
  return weaponRecipes > 0;
}

bool collectArmour(ItemSources& s, const ItemSourceQuery& q) {
  for (const DataTDRow* row : itemRelatedRows(q.item, "armorrecipedata"))
    s.armour.push_back({itemRowId(*row), "armordata", ItemSources::needText(*row, q.id)});
  return !s.armour.empty();
}

bool collectTalismans(ItemSources& s, const ItemSourceQuery& q) {
  for (const DataTDRow* row : itemRelatedRows(q.item, "amuletrecipedata"))
    s.talismans.push_back({itemRowId(*row), "amuletdata", ItemSources::needText(*row, q.id)});
  return !s.talismans.empty();
}

bool collectCompanionGear(ItemSources& s, const ItemSourceQuery& q) {
  for (const DataTDRow* row : itemRelatedRows(q.item, "otomoequiprecipe")) {
    const char* table = safe_cells::intOf(*row, "_EquipCategory") == 0 ? "otomoweapondata" : "otomoarmordata";
    s.companionGear.push_back({itemRowId(*row), table, ItemSources::needText(*row, q.id)});
  }
  return !s.companionGear.empty();
}

// Every group but the basic information, with what fills it.
constexpr std::array<std::pair<ItemGroup, ItemCollector>, kItemGroupCount - 1> kItemCollectors{{
    {ItemGroup::mixing, &collectMixing},
    {ItemGroup::shop, &collectShop},
    {ItemGroup::moriverSharing, &collectMoriver<0>},
    {ItemGroup::moriverRequests, &collectMoriver<1>},
    {ItemGroup::moriverRewards, &collectMoriver<2>},
    {ItemGroup::grill, &collectGrill},
    {ItemGroup::collectNormal, &collectNormal},
    {ItemGroup::collectBonus, &collectBonus},
    {ItemGroup::exchange, &collectExchange},
    {ItemGroup::supportShip, &collectSupportShip},
    {ItemGroup::pugee, &collectPugee},
    {ItemGroup::skills, &collectSkills},
    {ItemGroup::monsterMaterials, &collectMonsterMaterials},
    {ItemGroup::questRewards, &collectQuestRewards},
    {ItemGroup::missionRewards, &collectMissionRewards},
    {ItemGroup::weapons, &collectWeapons},
    {ItemGroup::armour, &collectArmour},
    {ItemGroup::talismans, &collectTalismans},
    {ItemGroup::companionGear, &collectCompanionGear},
}};

// The position of the group's entry in the table.
constexpr std::size_t itemCollectorAt(ItemGroup group) {
  std::size_t at = 0;
  while (at < kItemCollectors.size() && kItemCollectors[at].first != group) ++at;
  return at;
}
// The quest collector fills both reward lists, so it must run before the mission one reads its own.
static_assert(itemCollectorAt(ItemGroup::questRewards) < itemCollectorAt(ItemGroup::missionRewards) &&
                  itemCollectorAt(ItemGroup::missionRewards) < kItemCollectors.size(),
              "quest rewards are collected before mission rewards");

}  // namespace item_collectors

ItemSources ItemSources::of(const DataTDRow& item, std::span<const std::int64_t> resultTypes,
                            int weaponType) {
  ItemSources s;
  s.itemId = itemRowId(item);
  const item_collectors::ItemSourceQuery query{item, s.itemId, resultTypes, weaponType};
  s.shown[static_cast<std::size_t>(ItemGroup::basic)] = true;
  for (const auto& [group, collect] : item_collectors::kItemCollectors)
    s.shown[static_cast<std::size_t>(group)] = collect(s, query);
  return s;
}
