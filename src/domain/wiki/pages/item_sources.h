// Where an item comes from and what it is used for, worked out once per build of its detail page
// from the related rows the table relations hung on the item's row: which groups the page shows,
// the facility rows it lists with the addresses they open, the mixing lines, the exchange panels,
// the monster materials, the quest and mission rewards, and the gear that needs the item.
//
// Plain C++; rows are read with safe_cells, and ids that name no row are left out, so a page of
// downloaded data always shows what it can.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class DataTDRow;

// The groups of the item page, in page order.
enum class ItemGroup {
  basic,
  mixing,
  shop,
  moriverSharing,
  moriverRequests,
  moriverRewards,
  grill,
  collectNormal,
  collectBonus,
  exchange,
  supportShip,
  pugee,
  skills,
  monsterMaterials,
  questRewards,
  missionRewards,
  weapons,
  armour,
  talismans,
  companionGear,
};
inline constexpr std::size_t kItemGroupCount = 20;

// A facility row and the address that opens its page with the row highlighted.
struct ItemFacilityRow {
  const DataTDRow* row = nullptr;
  std::string url;
};

// A bonus reward of the material collection: the row, the outcome's position among the result
// types (−1 for none) and the time of day (the item's first position among the rewards).
struct ItemCollectBonus {
  const DataTDRow* row = nullptr;
  std::int64_t resultType = 0;
  int outcome = -1;
  int time = -1;
  // Whether the time of day has a name (positions 0–4); beyond it the panel names the outcome
  // alone and the link opens the page without a highlight.
  bool timeNamed = false;
  std::string url;
};

struct ItemMixLine {
  std::vector<std::int64_t> inputs, inputNums;
  std::int64_t output = 0, outputNum = 0;
};

// Consecutive exchange rows of one NPC at one stage.
struct ItemExchangePanel {
  std::int64_t npc = -1, stage = -1;
  std::vector<ItemFacilityRow> rows;
};

struct ItemMonsterMaterial {
  std::int64_t rewardId = 0;
  std::int64_t monsterId = 0;
  std::vector<int> bands;  // 0 low rank, 1 high rank
};

// A quest reward (key = the quest's source) or a mission reward (key = the first objective's
// activity), with its count and chance.
struct ItemReward {
  std::int64_t questId = 0;
  std::int64_t key = 0;
  std::int64_t num = 0;
  std::int64_t probability = 0;
  // Quest rewards: a divider with the source's name goes before this entry.
  bool startsSource = false;
};

// A gear line: the gear's id and table, and the count of the item it needs ("x3", or "").
struct ItemGearNeed {
  std::int64_t id = 0;
  std::string table;
  std::string need;
};

class ItemSources {
 public:
  // The weapon types in their order, each also its weapon table's name.
  static constexpr std::array<const char*, 14> kWeaponTypes = {
      "longsword", "tachi",    "shortsword", "twinsword", "hammer",      "whistle",     "lance",
      "gunlance",  "slashaxe", "chargeaxe",  "rod",       "lightbowgun", "heavybowgun", "bow"};

  // `resultTypes`: the outcome values of the collection page, in its order.
  // `weaponType`: the weapon type whose weapons are listed (0–13).
  static ItemSources of(const DataTDRow& item, std::span<const std::int64_t> resultTypes, int weaponType);

  std::int64_t itemId = 0;
  std::array<bool, kItemGroupCount> shown{};
  bool has(ItemGroup group) const { return shown[static_cast<std::size_t>(group)]; }

  std::vector<ItemMixLine> mixing;
  ItemFacilityRow shop;                    // the shop row; the page shows the item's own row in it
  std::array<ItemFacilityRow, 3> moriver;  // sharing, requests, rewards: their first rows
  std::vector<ItemFacilityRow> grill, collectNormal, pugee;
  std::vector<ItemCollectBonus> collectBonus;
  std::vector<ItemExchangePanel> exchange;
  ItemFacilityRow supportShip;
  std::vector<std::int64_t> skills;
  std::vector<ItemMonsterMaterial> monsterMaterials;
  std::vector<ItemReward> questRewards, missionRewards;
  // Weapons: how many recipes of each type use the item, and the weapons of the chosen type.
  std::array<int, 14> weaponCounts{};
  std::vector<ItemGearNeed> weapons, armour, talismans, companionGear;

  // "x" and the count at the first position of `recipe`'s "item_ids" that holds the item, else "".
  static std::string needText(const DataTDRow& recipe, std::int64_t itemId);
  // A chance as the page shows it: "35%", and " x2" for a count of 2 or more.
  static std::string rateText(std::int64_t probability, std::int64_t num);
  // A price, "-" for 0.
  static std::string priceText(std::int64_t price);
  // The skills tied to an item by the fixed table, or none.
  static std::vector<std::int64_t> relatedSkills(std::int64_t itemId);
};
