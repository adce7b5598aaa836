// The invented game world, generated in dependency order before any table is written.
//
// Entities hold the values that other entities refer to (ids, skills, slots, series); columns
// without cross-references get their values from the schema's own rules. Every id an entity names
// exists in the world, so every relation of the written tables links.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lexicon.h"
#include "rng.h"
#include "table.h"
#include "texts.h"

enum class SizeClass { Small, Default, Large };

struct Sizes {
  int skills, weaponSkills, seriesSkills, groupSkills;
  int decoKind0, decoKind1, decoSkillCap;  // cap: at most this many skills carried by decorations (0 = none)
  int armorSeries, armorPieces;
  int talismans;
  int weaponsPerType;
  int items;
  int monLarge, monSmall, monEndemic, monFish;
  int missions, quests, npcMissions;
  int maps, markers, bigMapMarkers;
  int otomoWeapons, otomoArmors, otomoSeries;
  int medals, titleWords, kinsects, melodies;
  int shop, supportShip, barter, grill, trading, pugee, collection;
  int foods, mealSkills;
};

Sizes sizesFor(SizeClass size);

// ---- skills, decorations, talismans ---------------------------------------------------------

enum SkillCategory { kEquipment = 0, kSeries = 1, kGroup = 2, kWeaponSkill = 3 };

struct Skill {
  std::int64_t id;
  int category;
  int levels;    // skilldata rows
  int iconType;  // img_icon_misc_<n>
  int word;      // Virtue word index of its name
  int weight;    // 1..3: decoration size of its level-1 decoration
  bool rarelyWanted = false;
  std::vector<std::int64_t> levelIds;  // skilldata ids in level order
  std::vector<int> levelValues;        // _SkillLv of each
};

struct Decoration {
  std::int64_t id;
  std::int64_t skill[2] = {0, 0};
  int level[2] = {0, 0};
  int rarity;
  int size;
  int kind;  // 0 weapon slots, 1 armour slots, -1 unknown type word
  int iconColor;
  int price;
  int index;
};

struct Talisman {
  std::int64_t id;
  std::int64_t skill[3] = {0, 0, 0};
  int level[3] = {0, 0, 0};
  int rarity;
  int price;
  int amuletType;
  int index;
  int word;
};

// One recipe row: shared shape of the talisman, armour, weapon, kinsect and companion recipes.
struct Recipe {
  std::int64_t id;
  IntList items;  // 4 entries, 0 none
  IntList nums;
  std::int64_t unlockQuest = 0, unlockItem = 0, unlockMon = 0;
  std::int64_t prevId = 0;  // kinsects only
  int equipCategory = 0;    // companion gear only
};

// ---- armour ------------------------------------------------------------------------------------

struct ArmorSeries {
  std::int64_t id;
  int rarity;
  int sortId;
  int index;
  int word;                      // Material word of the series name
  std::int64_t seriesSkill = 0;  // position 0 of every piece
  std::int64_t groupSkill = 0;   // position 1 of every piece
};

struct ArmorPiece {
  std::int64_t id;
  int part;
  std::int64_t seriesId;
  int defense;
  IntList resist;  // 5
  IntList slots;   // 3
  IntList skills;  // 7
  IntList levels;  // 7
  int index;
  int rarity;  // of its series (pieces carry no rarity column)
};

// ---- items -------------------------------------------------------------------------------------

struct Item {
  std::int64_t id;
  int textType;  // 1..13
  int rarity;
  int iconType;  // 0: use equipIcon
  int equipIcon;
  int iconColor;
  int materialWord;
  int thingWord;
  int rank;  // 0: no rank suffix
  bool ammo = false;
};

struct ItemRecipe {
  std::int64_t id;
  std::int64_t product;
  IntList inputs;
  int num;
};

// ---- weapons -------------------------------------------------------------------------------------

inline constexpr int kWeaponTypes = 14;
extern const char* const kWeaponTables[kWeaponTypes];

struct Weapon {
  std::int64_t id;
  int type;
  int rarity;
  int attack;
  int critical;
  int defense;
  int attribute, attributeValue, subAttribute, subAttributeValue;
  IntList slots;   // 3
  IntList skills;  // 4
  IntList levels;  // 4
  int price;
  int index = 0;
  int materialWord, nounWord, rank;
  bool artian = false;
  IntList sharpness, takumi;  // types 0..10
  bool hasSharpnessAdded = false;
  int sharpnessAdded = 0;
  IntList special;  // 96
  // whistle
  std::int64_t wp05Unique = 0, wp05HighFreq = 0, wp05Hibiki = 0;
  // gunlance
  std::int64_t wp07ShellType = 0;
  int wp07ShellLv = 0;
  // slash axe, charge axe, rod
  int wp08BinType = 0, wp08BinValue = 0, wp09BinType = 0, wp10Insect = 0;
  // bowguns
  IntList shellLv, shellNum, rapidNum, isRapid, customizePattern;
  int mainShell = 0, specialAmmo = 0;
  // bow
  IntList loadingBin;
};

struct TreeNode {
  std::int64_t id;
  std::int64_t udid;
  std::int64_t parent = 0;
  IntList children;
  std::int64_t seriesId;
  int row, col;
};

struct BowgunPart {
  std::int64_t id;
  int word;
};

struct BowgunPatternRow {
  std::int64_t pattern;
  int isFirst;
  std::int64_t part;
};

struct Melody {
  std::int64_t id;  // hornskills id
  int iconId;       // icon misc icon_id + 141 (0 -> 216)
  bool named;       // name_key written
  int tones[4];
};

struct ToneSet {
  std::int64_t id;  // _Wp05UniqueType value
  int tones[3];
};

// ---- monsters ------------------------------------------------------------------------------------

struct Monster {
  std::int64_t id;
  int sizeClass;  // 0 large, 1 small, 2 endemic, 3 fish
  int enumId;     // full_name_udid
  std::string icon;
  std::string fullNameId;
  int baseHp;
  int dlc;
  int species;
  int epithetWord, beastWord;
  IntList meatIds;
  std::vector<std::int64_t> partIds;
  IntList breakIndexes;  // part-break reward table indexes
};

struct MonsterPart {
  std::int64_t id;
  std::int64_t monster;
  std::int64_t partsType;
  IntList meats;  // normal, break, scar, weak (0 none)
};

struct Meat {
  std::int64_t id;
  std::int64_t monster;
};

struct RewardRow {
  std::int64_t id;
  std::int64_t monster;
  std::int64_t source;
  std::int64_t itemLr;
  IntList itemsHr;
  int partsIndex;
};

struct PartBreakReward {
  std::int64_t id;
  std::int64_t monster;
  int tableIndex;
  std::int64_t partsType;
};

// ---- quests ------------------------------------------------------------------------------------

struct Mission {
  std::int64_t id;
  IntList bosszako;  // layout group ids
  IntList opens;
  std::int64_t whileMission = 0;
  bool isQuest = false;
};

struct Quest {
  std::int64_t id;
  std::int64_t premission = 0;
  int type, source, level, stage;
  std::int64_t targetMonster;  // for hunt titles
  IntList targetEnum, targetValue, targetRole, targetLegendary, targetEm;
  int targetType;
};

struct LayoutRow {
  std::int64_t group;
  std::int64_t storyTarget;
  int fixedSize;
  std::int64_t difficulty;
};

struct Activity {
  std::int64_t id;
  int side;
  int parentChapter, childChapter;
};

struct Objective {
  std::int64_t id;
  std::int64_t activity;
  std::int64_t mission;
  int guides;  // number of guide texts
};

// ---- maps ----------------------------------------------------------------------------------------

struct MapInfo {
  std::int64_t stage;
  int mapId;
  int layers;
  // Floor pictures are kFloorPixels square and drawn at scale / 1024, so a floor covers `scale`
  // map units; a marker's position plus the offset lies on it.
  double offsetX = 0, offsetY = 0;
  int scale = 1024;
};
inline constexpr int kFloorPixels = 1024;

struct Marker {
  std::int64_t id;
  std::int64_t stage;
  std::int64_t lootType;
  double x, y, z;
  int iconId;
  int iconColor;
  int floor;
};

struct LootGroup {
  std::int64_t id;
  bool builtIn;
  IntList lrItems, lrNum, lrProb, hrItems, hrNum, hrProb, mrItems, mrNum, mrProb;
};

// ---- companion gear, kinsects, medals, meals ------------------------------------------------------

struct OtomoGear {
  std::int64_t id;
  bool weapon;
  std::int64_t series;
  int index;
  int word;
};

struct Kinsect {
  std::int64_t id;
  int index;
  int word;
};

// ---- the world ---------------------------------------------------------------------------------

struct World {
  World(std::uint64_t seed, SizeClass size);

  std::uint64_t seed;
  SizeClass sizeClass;
  Sizes sizes;
  Lexicon lexicon;
  TextStore texts;

  std::vector<Skill> skills;
  std::vector<Decoration> decorations;
  std::vector<Talisman> talismans;
  std::vector<Recipe> talismanRecipes;
  std::vector<ArmorSeries> armorSeries;
  std::vector<ArmorPiece> armor;
  std::vector<Recipe> armorRecipes;
  std::vector<Item> items;
  std::vector<ItemRecipe> itemRecipes;
  std::vector<std::int64_t> ammoItems;  // 43, the order of the bullet table
  std::vector<Weapon> weapons[kWeaponTypes];
  std::vector<Recipe> weaponRecipes[kWeaponTypes];
  std::vector<TreeNode> trees[kWeaponTypes];
  std::vector<std::int64_t> weaponSeriesIds;
  std::vector<BowgunPart> bowgunParts;
  std::vector<BowgunPatternRow> bowgunPatterns;
  std::vector<Melody> melodies;
  std::vector<ToneSet> toneSets;
  std::vector<Monster> monsters;
  std::vector<MonsterPart> monsterParts;
  std::vector<Meat> meats;
  std::vector<RewardRow> rewards;
  std::vector<PartBreakReward> partBreakRewards;
  std::vector<std::int64_t> badconditionPresets;  // monsters_badcondition_pr ids
  std::vector<Mission> missions;
  std::vector<Quest> quests;
  std::vector<LayoutRow> layouts;
  std::vector<std::int64_t> difficultyIds, multiRateIds;
  std::vector<std::int64_t> commonRewardTables;  // _tableId values
  std::vector<Activity> activities;
  std::vector<Objective> objectives;
  std::vector<MapInfo> maps;
  std::vector<Marker> markers;
  std::vector<LootGroup> loot;
  std::vector<OtomoGear> otomoWeapons, otomoArmors;
  std::vector<std::int64_t> otomoSeries;
  std::vector<Recipe> otomoRecipes;
  std::vector<Kinsect> kinsects;
  std::vector<Recipe> kinsectRecipes;
  std::vector<std::int64_t> mealSkills;
  std::vector<std::int64_t> npcIds;  // persons with "NpcName_NN_" keys

  // Helpers for generators.
  Rng rng(std::string_view label) const { return Rng::derive(seed, label); }
  const Skill* skill(std::int64_t id) const;
  std::vector<std::int64_t> allWeaponIds() const;
  // Item ids of ordinary materials (not ammunition), in id order (filled with the items).
  const std::vector<std::int64_t>& materialItems() const { return materialIds; }
  std::vector<std::int64_t> materialIds;
  std::int64_t missionId(std::size_t i) const { return missions[i % missions.size()].id; }
  std::int64_t monsterIdOf(std::size_t i) const { return monsters[i % monsters.size()].id; }
};

// Generation steps, in dependency order (each reads what the earlier ones made).
void generateRoster(World& w);      // monster identities, people, places, facilities (texts quote them)
void generateSkills(World& w);      // skills, skill levels, decorations, talismans
void generateItems(World& w);       // items, item recipes, ammunition
void generateArmor(World& w);       // armour series, pieces
void generateWeapons(World& w);     // weapons, trees, bowgun parts, horn tables
void generateMonsters(World& w);    // monsters and their tables
void generateQuests(World& w);      // missions, quests, NPC missions, rewards
void generateRecipes(World& w);     // recipes of talismans, armour, weapons (they name quests)
void generateMaps(World& w);        // maps, markers, loot
void generateCompanions(World& w);  // companion gear, kinsects, medals, meals
void generateFixedTexts(World& w);  // fixed keys, interface keys, composed keys

// The whole world for a seed and size.
std::unique_ptr<World> generateWorld(std::uint64_t seed, SizeClass size);
