// The fixed name tables: small numbers and the game's enumeration hashes paired with a text key
// and a default text. A value outside a table without a fallback gives the empty text.
#include <algorithm>
#include <span>

#include "domain/gamedata/local.h"

namespace {

// A row read by its position: the text key, and the default text that tr shows when no table holds
// the key. Both views point at string literals, so every row lives as long as the program.
struct FixedName {
  std::string_view key;
  std::string_view def;
};

// A row read by a game number. findNumbered compares the number exactly and assumes no order or
// range among the rows.
struct NumberedName {
  std::int64_t number;
  std::string_view key;
  std::string_view def;
};

// The shared path of every index table: one lookup of the key with its default, in the current
// language and without arguments.
std::string fixedName(const FixedName& row) {
  return Local::tr(row.key, {.def = row.def});
}

template <std::size_t N>
std::string byIndex(const FixedName (&rows)[N], std::int64_t index) {
  // Negative indexes are turned away before the unsigned compare. With N = 3 (kHunterRank),
  // indexes 0 to 2 give a text, while both 3 and -1 give the empty text.
  if (index < 0 || static_cast<std::uint64_t>(index) >= N) return {};
  return fixedName(rows[static_cast<std::size_t>(index)]);
}

const NumberedName* findNumbered(std::span<const NumberedName> rows, std::int64_t number) {
  // A linear scan in row order, so when two rows carry the same number the first one wins.
  const auto it =
      std::find_if(rows.begin(), rows.end(), [number](const NumberedName& r) { return r.number == number; });
  // The pointer refers into a static table and stays valid for the whole program.
  return it == rows.end() ? nullptr : &*it;
}

std::string byNumber(std::span<const NumberedName> rows, std::int64_t number) {
  const NumberedName* row = findNumbered(rows, number);
  // An unknown number gives the empty text without any lookup. Callers that need another fallback
  // test findNumbered themselves before calling this.
  return row == nullptr ? std::string() : Local::tr(row->key, {.def = row->def});
}

// Positions 4 to 6 read their keys in falling order: index 4 reads "ArtianBonus_NAME_8" and index
// 6 reads "ArtianBonus_NAME_6". No row has NAME_5.
const FixedName kArtianPartBonus[] = {
    {"ArtianBonus_NAME_1", "基础攻击力增强"}, {"ArtianBonus_NAME_2", "会心率增强"},
    {"ArtianBonus_NAME_3", "属性增强"},       {"ArtianBonus_NAME_4", "基础攻击力强化"},
    {"ArtianBonus_NAME_8", "会心率强化"},     {"ArtianBonus_NAME_7", "锋利度／装填强化"},
    {"ArtianBonus_NAME_6", "属性强化"},
};

// Two rows, so getArtianPartBonusNameExtra gives a text only for indexes 0 and 1.
const FixedName kArtianPartBonusExtra[] = {
    {"RefStatus_0009_000_00", "锋利度强化"},
    {"RefStatus_0009_000_01", "装填数强化"},
};

// Ten rows, read by position through getArtianPartElementNameByIndex, indexes 0 to 9.
const FixedName kArtianPartElement[] = {
    {"ArtianPerformance_NAME_120252416", "無属性タイプ"},
    {"ArtianPerformance_NAME_m1821852160", "火属性タイプ"},
    {"ArtianPerformance_NAME_1130244096", "水属性タイプ"},
    {"ArtianPerformance_NAME_m1521072256", "氷属性タイプ"},
    {"ArtianPerformance_NAME_m1924922880", "雷属性タイプ"},
    {"ArtianPerformance_NAME_m1887930752", "龍属性タイプ"},
    {"ArtianPerformance_NAME_424882112", "毒属性タイプ"},
    {"ArtianPerformance_NAME_m32025296", "麻痺属性タイプ"},
    {"ArtianPerformance_NAME_m404001600", "睡眠属性タイプ"},
    {"ArtianPerformance_NAME_m1674317184", "爆破属性タイプ"},
};

const FixedName kSkillGroup[] = {
    {"RefStatus_0000_01_04", "装备技能"},
    {"RefStatus_0000_01_02", "系列技能"},
    {"RefStatus_0000_01_03", "组合技能"},
    {"loc_qyrn_skill_weapon_only", "武器技能"},
};

// Index 3 reads the key that getMonsterFamily reads for species 2, but here with a default text.
const FixedName kMonsterSize[] = {
    {"loc_qyrn_large_monsters", "大型怪物"},
    {"loc_qyrn_small_monsters", "小型怪物"},
    {"Tips_TITLE_37", "环境生物"},
    {"EnemySpeciesName_2", "鱼类"},
};

const FixedName kChargeBladeAmmo[] = {
    {"RefStatus_0006_003_02_01", "榴弹瓶"},
    {"RefStatus_0006_003_02_02", "强属性瓶"},
};

// Not in key order past index 2: index 3 reads key 06 and index 5 reads key 04.
const FixedName kSlashAxeAmmo[] = {
    {"RefStatus_0006_003_01_01", "强击瓶"}, {"RefStatus_0006_003_01_02", "强属性瓶"},
    {"RefStatus_0006_003_01_03", "灭龙瓶"}, {"RefStatus_0006_003_01_06", "减气瓶"},
    {"RefStatus_0006_003_01_05", "麻痹瓶"}, {"RefStatus_0006_003_01_04", "毒瓶"},
};

const FixedName kAmmoShoot[] = {
    {"RefStatus_0008_004_01", "速射"},
};

// Four colours, indexes 0 to 3. Any other sharpness index gives the empty text.
const FixedName kSharpnessColor[] = {
    {"loc_qyrn_sharp_green", "绿色"},
    {"loc_qyrn_sharp_blue", "蓝色"},
    {"loc_qyrn_sharp_white", "白色"},
    {"loc_qyrn_sharp_purple", "紫色"},
};

// Index i reads "Item_IT_" + (676 + i). For example, index 0 reads "Item_IT_676" and index 7 reads
// "Item_IT_683".
const FixedName kBowAmmo[] = {
    {"Item_IT_676", "近战瓶"}, {"Item_IT_677", "强击瓶"}, {"Item_IT_678", "贯穿瓶"},
    {"Item_IT_679", "麻痹瓶"}, {"Item_IT_680", "毒瓶"},   {"Item_IT_681", "睡眠瓶"},
    {"Item_IT_682", "爆破瓶"}, {"Item_IT_683", "减气瓶"},
};

// Offset by one against kQuestDifficulty, which puts the village first: rank 0 here reads the same
// key as difficulty 1 there.
const FixedName kHunterRank[] = {
    {"loc_qyrn_quest_difficulty_lr", "下位"},
    {"loc_qyrn_quest_difficulty_hr", "上位"},
    {"loc_qyrn_quest_difficulty_mr", "大师"},
};

const FixedName kQuestDifficulty[] = {
    {"loc_qyrn_quest_difficulty_village", "村庄"},
    {"loc_qyrn_quest_difficulty_lr", "下位"},
    {"loc_qyrn_quest_difficulty_hr", "上位"},
    {"loc_qyrn_quest_difficulty_mr", "大师"},
};

const FixedName kAttackDistance[] = {
    {"RefStatus_0000_OT_03", "近战"},
    {"RefStatus_0000_OT_04", "远程"},
};

// Indexes 5, 6 and 7 share one key and one default, so all three read the same text.
const FixedName kQuestType[] = {
    {"RefQuest_0001_000", "狩猎"}, {"RefQuest_0001_001", "讨伐"}, {"RefQuest_0001_002", "捕获"},
    {"RefQuest_0001_003", "交纳"}, {"RefQuest_0001_004", "搬运"}, {"RefQuest_0001_005", "特殊"},
    {"RefQuest_0001_005", "特殊"}, {"RefQuest_0001_005", "特殊"},
};

// Thunder before ice, unlike the element list.
const FixedName kElementResist[] = {
    {"loc_qyrn_fire_res", "火耐性"}, {"loc_qyrn_water_res", "水耐性"},  {"loc_qyrn_thunder_res", "雷耐性"},
    {"loc_qyrn_ice_res", "冰耐性"},  {"loc_qyrn_dragon_res", "龙耐性"},
};

// Ice before thunder, unlike the resistance list.
const FixedName kElementType[] = {
    {"loc_qyrn_ele_none", "无属性"},    {"loc_qyrn_ele_fire", "火属性"},
    {"loc_qyrn_ele_water", "水属性"},   {"loc_qyrn_ele_ice", "冰属性"},
    {"loc_qyrn_ele_thunder", "雷属性"}, {"loc_qyrn_ele_dragon", "龙属性"},
    {"loc_qyrn_ele_poison", "毒属性"},  {"loc_qyrn_ele_paralyze", "麻痹属性"},
    {"loc_qyrn_ele_sleep", "睡眠属性"}, {"loc_qyrn_ele_explode", "爆破属性"},
};

// Indexes as in the slot-count arrays: 1–4 one kind of slot, 5–8 the other.
const FixedName kDecorSize[] = {
    {"", ""},
    {"loc_qyrn_slot_size_1", "【1】"},
    {"loc_qyrn_slot_size_2", "【2】"},
    {"loc_qyrn_slot_size_3", "【3】"},
    {"loc_qyrn_slot_size_4", "【4】"},
    {"loc_qyrn_slot_size_1", "【1】"},
    {"loc_qyrn_slot_size_2", "【2】"},
    {"loc_qyrn_slot_size_3", "【3】"},
    {"loc_qyrn_slot_size_4", "【4】"},
};

// Index 4 reads "RefEnvironment_0001_0000", the key that kStages gives ST404, so both read the
// same text.
const FixedName kVillage[] = {
    {"RefEnvironment_0004_0000", "风音村库纳法"}, {"RefEnvironment_0004_0002", "森狸人之家"},
    {"RefEnvironment_0004_0003", "火窑村阿孜兹"}, {"RefEnvironment_0004_0004", "守护者村西尔德"},
    {"RefEnvironment_0001_0000", "交汇之峰酥加"},
};

// Returned without any lookup for rarity 8 and above, and used as the default text of rarities 0
// to 3.
constexpr std::string_view kCustomTalisman = "自定义护石";

// Eight rows, for rarities 0 to 7. Rows 0 to 3 carry no key and only the default. Rows 4 to 7 read
// "Amulet_209" to "Amulet_212"; for example, rarity 5 reads "Amulet_210".
const FixedName kTalisman[] = {
    {"", kCustomTalisman},      {"", kCustomTalisman},      {"", kCustomTalisman},
    {"", kCustomTalisman},      {"Amulet_209", "不明护石"}, {"Amulet_210", "史传护石"},
    {"Amulet_211", "秘史护石"}, {"Amulet_212", "盛世护石"},
};

// Not in weapon-type order for types 1–3 and 11–13.
const std::string_view kWeaponTypeKeys[] = {
    "RefEquipment_0001_000", "RefEquipment_0001_003", "RefEquipment_0001_001", "RefEquipment_0001_002",
    "RefEquipment_0001_004", "RefEquipment_0001_005", "RefEquipment_0001_006", "RefEquipment_0001_007",
    "RefEquipment_0001_008", "RefEquipment_0001_009", "RefEquipment_0001_010", "RefEquipment_0001_013",
    "RefEquipment_0001_012", "RefEquipment_0001_011",
};

// Looked up by the game's shelling number. An unlisted number gives the empty text.
const NumberedName kGunlanceAmmo[] = {
    {-324406336, "RefStatus_0006_001_01", "通常型"},
    {203273856, "RefStatus_0006_001_02", "放射型"},
    {-1732758016, "RefStatus_0006_001_03", "扩散型"},
};

// The first row (the blade) is also the fallback.
const NumberedName kArtianPartShort[] = {
    {231850144, "RefEquipment_0009_00", "刃"},
    {13366026, "RefEquipment_0009_01", "筒"},
    {1391939200, "RefEquipment_0009_02", "盘"},
    {1888600576, "RefEquipment_0009_03", "装置"},
};

// Only numbers 1 to 3 are listed. getQuestSourceName gives every other number a fallback text of
// its own.
const NumberedName kQuestSource[] = {
    {1, "RefQuest_0009_000", "关键任务"},
    {2, "RefQuest_0009_001", "自由任务"},
    {3, "RefQuest_0009_005", "斗技大会任务"},
};

const NumberedName kSupportShipCategory[] = {
    {1, "MsgGUI090501_0000_01", "药类道具"},
    {2, "MsgGUI090501_0000_02", "装备素材"},
    {3, "MsgGUI090501_0000_03", "杂货道具"},
};

// A phase that getEnvirontmentName answers with the empty text before it searches the table. This
// number is not among kEnvironment's rows.
constexpr std::int64_t kNoEnvironment = 1428072832;

const NumberedName kEnvironment[] = {
    {1272023808, "RefEnvironment_0002_0000", "丰饶期"},
    {1961958400, "RefEnvironment_0002_0001", "荒芜期"},
    {-1111779072, "RefEnvironment_0002_0002_0", "极端天气"},
};

const NumberedName kCollectResult[] = {
    {-701961600, "loc_qyrn_collect_result_failed", "失败"},
    {1271463808, "loc_qyrn_collect_result_success", "成功"},
    {-1012780992, "loc_qyrn_collect_result_big_success", "大成功"},
};

// Small numbers 0 to 2, unlike the hash-numbered tables. getAttackType answers any other number
// with "?".
const NumberedName kAttackTypes[] = {
    {0, "loc_qyrn_all_types", "任意"},
    {1, "RefStatus_0008_001_02", "切断"},
    {2, "RefStatus_0008_001_01", "打击"},
};

const NumberedName kRodInsectSkill[] = {
    {463606880, "RefStatus_0008_003_05", "操虫强化【采集精华】"},
    {-1269531776, "RefStatus_0008_003_06", "操虫连携强化【属性】"},
    {-652032768, "RefStatus_0008_003_07", "攻击强化【粉尘】"},
    {-1680671488, "RefStatus_0008_003_08", "猎虫强化【耐力回复】"},
    {1886969088, "RefStatus_0008_003_09", "精华强化【回复】"},
    {1109046656, "RefStatus_0008_003_10", "操虫强化【快速蓄力】"},
    {825956032, "RefStatus_0008_003_11", "攻击强化【弱点集中】"},
};

const NumberedName kRodInsectDust[] = {
    {-1241941248, "RefStatus_0008_002_01", "回复"},
    {-1872188416, "RefStatus_0008_002_02", "毒"},
    {1080434816, "RefStatus_0008_002_03", "麻痹"},
    {-938098752, "RefStatus_0008_002_04", "爆破"},
};

// A stage row: its game number, its code, and the key and default text of its map name.
struct Stage {
  std::int64_t number;
  std::string_view code;
  // Empty for the codes without a name.
  std::string_view key;
  std::string_view def;
};

// Each code appears once, so getMapName's second scan finds the same row that getStageCode found.
// The rows with an empty key (INVALID, ST405, MAX) have a code but no map name.
const Stage kStages[] = {
    {1044114240, "INVALID", "", ""},
    {-1226157568, "ST101", "RefEnvironment_0000_0000", "天堑沙原"},
    {-859829056, "ST102", "RefEnvironment_0000_0001", "绯红森林"},
    {-1251081216, "ST103", "RefEnvironment_0000_0002", "涌油谷"},
    {1182228864, "ST104", "RefEnvironment_0000_0003", "冰雾断崖"},
    {327401792, "ST105", "RefEnvironment_0000_0004", "龙都遗迹"},
    {1535165312, "ST201", "RefEnvironment_9999_0000", "河畔小径"},
    {797950464, "ST202", "RefEnvironment_9999_0001", "石窟坑道"},
    {548270848, "ST203", "RefEnvironment_9999_0003", "龙都荒道"},
    {334051008, "ST204", "RefEnvironment_9999_0004", "守护者参道"},
    {1181994624, "ST401", "RefEnvironment_0000_0005", "龙谷遗址"},
    {544388992, "ST402", "RefEnvironment_0001_0004", "冰锁冻峰"},
    {905584064, "ST403", "RefEnvironment_0001_0003", "龙灯圣域"},
    {2009549184, "ST404", "RefEnvironment_0001_0000", "交汇之峰酥加"},
    {13836, "ST405", "", ""},
    {-1869346688, "ST502", "RefEnvironment_0001_0001", "大集会所"},
    {-2054071168, "ST503", "RefEnvironment_0001_0002", "训练场"},
    {570353152, "STXXX", "XXX", "XXX"},
    {-86573672, "MAX", "", ""},
};

// The item id whose name getMonsterRewardSource shows for source 5, and also for -275464864 with
// the rare tag added.
constexpr std::int64_t kSpecialRewardItem = 67108880;

// Sources 5, -468628128 and -275464864 are not rows here. getMonsterRewardSource and
// hasMonsterRewardSource test them first, so both must list the same three numbers.
const NumberedName kRewardSources[] = {
    {2, "RefItem_0020_00", "剥取"},
    {911862272, "RefItem_0020_01", "剥取（腐坏的尸体）"},
    {906321792, "RefItem_0020_01_0", "剥取（结晶化尸体）"},
    {3, "RefItem_0020_03", "剥取（切断部位）"},
    {-2122632576, "RefItem_0020_04", "剥取（腐坏的切断部位）"},
    {4, "RefItem_0020_05", "掉落物"},
    {6, "RefItem_0020_07", "目标报酬"},
    {7, "RefItem_0020_08", "部位破坏报酬"},
    {8, "RefItem_0020_09", "伤口破坏报酬"},
    {-1024798784, "RefItem_0020_09_0", "历战伤口破坏报酬"},
    {810441920, "RefItem_0020_11", "投射器采集"},
};

}  // namespace

// --- Read by index ----------------------------------------------------------------------------------

std::string Local::getArtianPartBonusName(std::int64_t index) {
  return byIndex(kArtianPartBonus, index);
}

std::string Local::getArtianPartBonusNameExtra(std::int64_t index) {
  return byIndex(kArtianPartBonusExtra, index);
}

std::string Local::getArtianPartElementNameByIndex(std::int64_t index) {
  return byIndex(kArtianPartElement, index);
}

std::string Local::getSkillGroupName(std::int64_t index) {
  return byIndex(kSkillGroup, index);
}

std::string Local::getMonsterSizeName(std::int64_t index) {
  return byIndex(kMonsterSize, index);
}

std::string Local::getChargeBladeAmmoType(std::int64_t index) {
  return byIndex(kChargeBladeAmmo, index);
}

std::string Local::getSlashAxeAmmoType(std::int64_t index) {
  return byIndex(kSlashAxeAmmo, index);
}

std::string Local::getAmmoShootType(std::int64_t index) {
  return byIndex(kAmmoShoot, index);
}

std::string Local::getSharpnessColorName(std::int64_t index) {
  return byIndex(kSharpnessColor, index);
}

std::string Local::getBowAmmoType(std::int64_t index) {
  return byIndex(kBowAmmo, index);
}

std::string Local::getHunterRankName(std::int64_t index) {
  return byIndex(kHunterRank, index);
}

std::string Local::getQuestDifficultyAbbr(std::int64_t index) {
  return byIndex(kQuestDifficulty, index);
}

std::string Local::getAttackDistanceType(std::int64_t index) {
  return byIndex(kAttackDistance, index);
}

std::string Local::getQuestTypeName(std::int64_t index) {
  return byIndex(kQuestType, index);
}

std::string Local::getElementResistName(std::int64_t index) {
  return byIndex(kElementResist, index);
}

std::string Local::getElementTypeName(std::int64_t index) {
  return byIndex(kElementType, index);
}

std::string Local::getDecorSizeName(std::int64_t index) {
  return byIndex(kDecorSize, index);
}

std::string Local::getVillageName(std::int64_t index) {
  return byIndex(kVillage, index);
}

std::string Local::getTalismanName(std::int64_t rarity, bool second) {
  // Checked before the table is indexed, so rarities of 8 and above never reach kTalisman. No
  // language lookup happens and "second" is ignored.
  if (rarity >= 8) return std::string(kCustomTalisman);
  if (rarity < 0) return {};
  // Only 0 to 7 reach this line, which is within kTalisman's eight rows.
  const FixedName& row = kTalisman[static_cast<std::size_t>(rarity)];
  // The only fixed-table read that passes "second", so a rarity's name can come from the
  // second-language table.
  return tr(row.key, {.def = row.def, .second = second});
}

std::string Local::getWeaponTypeName(std::int64_t weaponType) {
  // There are fourteen keys, for types 0 to 13. The key is read without a default text.
  if (weaponType < 0 || static_cast<std::uint64_t>(weaponType) >= std::size(kWeaponTypeKeys)) return {};
  return tr(kWeaponTypeKeys[static_cast<std::size_t>(weaponType)]);
}

// --- Read by game number ---------------------------------------------------------------------------

std::string Local::getGunlanceAmmoType(std::int64_t shellingType) {
  return byNumber(kGunlanceAmmo, shellingType);
}

std::string Local::getArtianPartNameShort(std::int64_t partType) {
  const NumberedName* row = findNumbered(kArtianPartShort, partType);
  // An unknown part type falls back to the blade row, so this getter never gives the empty text
  // the way byNumber does. For example, part type 0 reads "RefEquipment_0009_00".
  if (row == nullptr) row = &kArtianPartShort[0];
  return tr(row->key, {.def = row->def});
}

std::string Local::getQuestSourceName(std::int64_t source) {
  // The number is written as std::to_string writes it: source 4 gives "UNKQUEST-4" and source -1
  // gives "UNKQUEST--1".
  if (findNumbered(kQuestSource, source) == nullptr) return "UNKQUEST-" + std::to_string(source);
  // Searches for the row a second time; byNumber cannot miss here.
  return byNumber(kQuestSource, source);
}

std::string Local::getSupportShipCategoryName(std::int64_t category) {
  return byNumber(kSupportShipCategory, category);
}

std::string Local::getEnvirontmentName(std::int64_t phase) {
  if (phase == kNoEnvironment) return {};
  return byNumber(kEnvironment, phase);
}

std::string Local::getCollectResultName(std::int64_t result) {
  return byNumber(kCollectResult, result);
}

std::string Local::getAttackType(std::int64_t attackType) {
  // Any number outside 0 to 2, for example attack type 3, gives "?".
  if (findNumbered(kAttackTypes, attackType) == nullptr) return "?";
  return byNumber(kAttackTypes, attackType);
}

std::string Local::getRodInsectSkillType(std::int64_t skill) {
  return byNumber(kRodInsectSkill, skill);
}

std::string Local::getRodInsectDustType(std::int64_t dust) {
  return byNumber(kRodInsectDust, dust);
}

std::string_view Local::getStageCode(std::int64_t stageNumber) {
  for (const Stage& stage : kStages) {
    // Returns the first row with that number. The view points at a string literal in kStages, so
    // it outlives the call.
    if (stage.number == stageNumber) return stage.code;
  }
  return {};
}

std::string Local::getMapName(std::int64_t stageNumber) {
  const std::string_view code = getStageCode(stageNumber);
  // Scans by code, not by number. An unknown number has the empty code, which no row carries, so
  // the loop ends without a match. For example, -1226157568 gives "ST101", which reads
  // "RefEnvironment_0000_0000" with its default.
  for (const Stage& stage : kStages) {
    // Rows without a key are skipped, so INVALID, ST405 and MAX give the empty text.
    if (stage.code == code && !stage.key.empty()) return tr(stage.key, {.def = stage.def});
  }
  return {};
}

std::string Local::rareTag() {
  return tr("loc_qyrn_rare", {.def = "[稀有]"});
}

std::string Local::getMonsterRewardSource(std::int64_t source) {
  // Source 5 is the name of item kSpecialRewardItem, read in the current language.
  if (source == 5) return getItemName(kSpecialRewardItem);
  // Reads the same key as source 2's row, but with no default text, and then appends the rare tag.
  if (source == -468628128) return tr("RefItem_0020_00") + rareTag();
  if (source == -275464864) return getItemName(kSpecialRewardItem) + rareTag();
  // An unknown source becomes "#UnknownSource:" + the number; for example, source 9 gives
  // "#UnknownSource:9".
  if (findNumbered(kRewardSources, source) == nullptr) return "#UnknownSource:" + std::to_string(source);
  return byNumber(kRewardSources, source);
}

bool Local::hasMonsterRewardSource(std::int64_t source) {
  // Must accept exactly the numbers that getMonsterRewardSource names itself. The three constants
  // repeat those in getMonsterRewardSource.
  return source == 5 || source == -468628128 || source == -275464864 ||
         findNumbered(kRewardSources, source) != nullptr;
}
