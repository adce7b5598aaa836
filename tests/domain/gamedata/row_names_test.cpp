/*
 * Checks the localised name getters of Local against small tables and texts that each test builds
 * for itself. The getters covered fall into four groups: keys composed from ids, single texts with
 * built-in defaults, row getters that read a table cell and resolve its key in the current or
 * second language, and fixed name tables keyed by index or code. Each test creates a LocalTexts,
 * whose chained current() and second() calls set texts for the two languages. A GameTables add()
 * registers tables that Cache::getTable then returns. Marker-group names are cached until
 * Cache::resetCache() runs.
 */
#include <gtest/gtest.h>

#include "base/sdk/core/errors.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/weapon_type.h"
#include "game_tables.h"
#include "local_texts.h"

namespace {

// --- Row names and composed keys ------------------------------------------------------------------

TEST(RowNames, ComposedKeys) {
  LocalTexts texts;
  // A negative id puts "m" in place of the minus sign, so -5 reads key NpcName_NN_m5 and 5 reads
  // NpcName_NN_5.
  texts.current("NpcName_NN_m5", "负五").current("NpcName_NN_5", "五");
  // Item types are padded to two digits: 5 reads RefItem_0017_05 and 12 reads RefItem_0017_12.
  texts.current("RefItem_0017_05", "类型五").current("RefItem_0017_12", "类型十二");
  // Decor types count from zero but their keys count from one: 0 reads RefItem_0017_120_1 and 1
  // reads RefItem_0017_120_2.
  texts.current("RefItem_0017_120_1", "饰品一").current("RefItem_0017_120_2", "饰品二");
  // Family 3 reads EnemySpeciesName_3, while family 0 reads the separate key
  // loc_qyrn_endemic_life.
  texts.current("EnemySpeciesName_3", "鸟龙种").current("loc_qyrn_endemic_life", "环境");
  EXPECT_EQ(Local::getNPCName(-5), "负五");
  EXPECT_EQ(Local::getNPCName(5), "五");
  EXPECT_EQ(Local::signedKeyPart(-1490949248), "m1490949248");
  // The expected digits are the full magnitude 9223372036854775808, one more than INT64_MAX, so
  // this case checks the edge where plainly negating the value would overflow.
  EXPECT_EQ(Local::signedKeyPart(INT64_MIN), "m9223372036854775808");
  EXPECT_EQ(Local::getItemType(5), "类型五");
  EXPECT_EQ(Local::getItemType(12), "类型十二");
  EXPECT_EQ(Local::getDecorType(0), "饰品一");
  EXPECT_EQ(Local::getDecorType(1), "饰品二");
  EXPECT_EQ(Local::getMonsterFamily(3), "鸟龙种");
  EXPECT_EQ(Local::getMonsterFamily(0), "环境");
  // Keys no table holds: no default text, so nothing.
  EXPECT_EQ(Local::getArtianPartName(-7), "");
  EXPECT_EQ(Local::getMelodySkillName(9), "");
}

TEST(RowNames, SingleTextsAndDefaults) {
  // No texts are set yet, so the calls below show the getters' built-in defaults.
  LocalTexts texts;
  EXPECT_EQ(Local::getEmptySlotName(4), "防具空插槽");
  EXPECT_EQ(Local::getEmptySlotName(5), "武器空插槽");
  // Slot kind 0 has neither a key text nor a default, so it gives an empty string.
  EXPECT_EQ(Local::getEmptySlotName(0), "");
  EXPECT_EQ(Local::getNPCMissionSource(0), "主要使命");
  EXPECT_EQ(Local::getNPCMissionSource(3), "次要使命");
  EXPECT_EQ(Local::trArtianWeapon(), "机械武器");
  EXPECT_EQ(Local::trAttackType(), "攻击类型");
  // A skill without an extra text shows the localised "none".
  EXPECT_EQ(Local::getSkillExtInfo(12), "无");
  // Once loc_common_none has a text, it replaces the default, so the "none" text is looked up on
  // each call.
  texts.current("loc_common_none", "None");
  EXPECT_EQ(Local::getSkillExtInfo(12), "None");
  // The skill's own key, built from its id (12 gives loc_qyrn_skill_ext_12), wins over the "none"
  // text once it exists.
  texts.current("loc_qyrn_skill_ext_12", "额外");
  EXPECT_EQ(Local::getSkillExtInfo(12), "额外");
}

// Small tables for the row getters: one row each, names "<table>:<id>" in the current language and
// "2:<table>:<id>" in the second.
class RowTables {
 public:
  // Holds a reference, so the LocalTexts passed in must outlive this RowTables.
  explicit RowTables(LocalTexts& texts) : texts_(texts) {}

  // Adds table `name` with an INT id column and one STR column per entry of textColumns, holding a
  // single row. Each cell holds the key name+column+id, so ("armordata", "_Name", 4) stores key
  // armordata_Name4. That key gets the text armordata_Name:4 in the current language and
  // 2:armordata_Name:4 in the second.
  void table(const std::string& name, const std::vector<std::string>& textColumns, std::int64_t id) {
    std::vector<TdColumn> columns = {{"id", "INT"}};
    std::vector<TdValue> row = {I(id)};
    for (const auto& column : textColumns) {
      columns.push_back({column, "STR"});
      const std::string key = name + column + std::to_string(id);
      row.push_back(S(key));
      texts_.current(key, name + column + ":" + std::to_string(id));
      texts_.second(key, "2:" + name + column + ":" + std::to_string(id));
    }
    // The table is registered only after every column has its cell, so columns and row values line
    // up one to one.
    data.add(name, columns, {row});
  }

  // Public so tests can add further tables next to the ones table() builds.
  GameTables data;

 private:
  LocalTexts& texts_;
};

// Rebuilds the current-language text that table() stores for a cell; the second-language text is
// the same with "2:" in front.
std::string nameOf(const std::string& table, const std::string& column, std::int64_t id) {
  return table + column + ":" + std::to_string(id);
}

TEST(RowNames, GettersReadTheirTablesAndSecondLanguage) {
  LocalTexts texts;
  RowTables t(texts);
  t.table("skillcommondata", {"_skillName", "_skillExplain"}, 1);
  t.table("itemdata", {"_RawName", "_RawExplain"}, 2);
  t.table("amuletdata", {"_Name"}, 3);
  t.table("armordata", {"_Name", "_Explain"}, 4);
  t.table("armorseriesdata", {"_Name"}, 5);
  t.table("accessorydata", {"_Name"}, 6);
  t.table("activities", {"_MissionTextID", "_FlavorTextId"}, 7);
  t.table("title_worddata", {"_Name", "_Explain"}, 8);
  t.table("medaldata", {"_Name", "_Explain"}, 9);
  t.table("otomoweapondata", {"_Name", "_Explain"}, 10);
  t.table("otomoarmordata", {"_Name", "_Explain"}, 11);
  t.table("rodinsectdata", {"_Name"}, 12);
  // The bow id is one past firstWeaponId of the bow's type index, and the getters below receive
  // that same index when they read table "bow".
  const std::int64_t bowId = firstWeaponId(weaponTypeIndex(WeaponType::bow)) + 1;
  t.table("bow", {"_Name", "_Explain"}, bowId);

  // Every getter runs while the array is built, after all the tables above exist; a failure
  // reports the case's index.
  const struct {
    std::string got;
    std::string expected;
  } cases[] = {
      {Local::getSkillName(1), nameOf("skillcommondata", "_skillName", 1)},
      {Local::getSkillName(1, true), "2:" + nameOf("skillcommondata", "_skillName", 1)},
      {Local::getSkillInfo(1), nameOf("skillcommondata", "_skillExplain", 1)},
      {Local::getItemName(2, true), "2:" + nameOf("itemdata", "_RawName", 2)},
      {Local::getItemInfo(2, true), "2:" + nameOf("itemdata", "_RawExplain", 2)},
      {Local::getAmuletName(3, true), "2:" + nameOf("amuletdata", "_Name", 3)},
      {Local::getArmorName(4), nameOf("armordata", "_Name", 4)},
      {Local::getArmorInfo(4), nameOf("armordata", "_Explain", 4)},
      {Local::getArmorSeriesName(5, true), "2:" + nameOf("armorseriesdata", "_Name", 5)},
      {Local::getDecorName(6), nameOf("accessorydata", "_Name", 6)},
      {Local::getNPCMissionName(7, true), "2:" + nameOf("activities", "_MissionTextID", 7)},
      {Local::getNPCMissionExp(7), nameOf("activities", "_FlavorTextId", 7)},
      {Local::getTitleWordName(8, true), "2:" + nameOf("title_worddata", "_Name", 8)},
      {Local::getTitleWordInfo(8, true), "2:" + nameOf("title_worddata", "_Explain", 8)},
      {Local::getMedalName(9, true), "2:" + nameOf("medaldata", "_Name", 9)},
      {Local::getMedalInfo(9, true), "2:" + nameOf("medaldata", "_Explain", 9)},
      {Local::getOtomoWeaponName(10, true), "2:" + nameOf("otomoweapondata", "_Name", 10)},
      {Local::getOtomoArmorInfo(11), nameOf("otomoarmordata", "_Explain", 11)},
      {Local::getRodInsectName(12, true), "2:" + nameOf("rodinsectdata", "_Name", 12)},
      {Local::getWeaponName(bowId, weaponTypeIndex(WeaponType::bow), true),
       "2:" + nameOf("bow", "_Name", bowId)},
      {Local::getWeaponInfo(bowId, weaponTypeIndex(WeaponType::bow)), nameOf("bow", "_Explain", bowId)},
      // Cell-by-id tables: an id the table lacks gives nothing.
      {Local::getAmuletName(99), ""},
      {Local::getArmorName(99), ""},
      {Local::getArmorSeriesName(99, true), ""},
      {Local::getDecorName(99), ""},
      {Local::getWeaponName(99, weaponTypeIndex(WeaponType::bow)), ""},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(cases[i].got, cases[i].expected) << "case " << i;

  // The other read paths need the row.
  EXPECT_THROW(Local::getSkillName(99), RangeError);
  EXPECT_THROW(Local::getMedalName(99), RangeError);

  // Usable as name functions.
  const Local::NameFunction functions[] = {&Local::getSkillName, &Local::getMonsterName,
                                           &Local::getTalismanName};
  // Calling through the NameFunction pointer with the second-language flag gives the same text as
  // a direct call.
  EXPECT_EQ(functions[0](1, true), "2:" + nameOf("skillcommondata", "_skillName", 1));
}

TEST(RowNames, SkillLevelsMonstersAndQuests) {
  LocalTexts texts;
  RowTables t(texts);
  GameTables& data = t.data;
  // This table is added straight to data rather than through table(), so its cell holds the plain
  // key skill_1, which has no text.
  data.add("skillcommondata", {{"id", "INT"}, {"_skillName", "STR"}}, {{I(1), S("skill_1")}});
  data.add("skilldata", {{"id", "INT"}, {"_skillName", "STR"}, {"_skillExplain", "STR"}},
           {{I(11), S("lv1"), S("lv1_exp")}, {I(12), S("lv2"), S("lv2_exp")}});
  texts.current("lv1", "一级").current("lv2", "二级").current("lv2_exp", "二级说明");
  // getRowByID returns a reference, so filling its extMap entry below changes the row that the
  // getters later read.
  DataTDRow& skill = Cache::getTable("skillcommondata").getRowByID(1);
  auto& levels = skill.extMap()["skilldata"];
  // Attaches both skilldata rows to skill 1: level 1 gives the lv1 row and level 2 gives the lv2
  // row.
  levels = Cache::getTableRows("skilldata");
  EXPECT_EQ(Local::getSkillLevelName(1, 1), "一级");
  EXPECT_EQ(Local::getSkillLevelName(1, 2), "二级");
  EXPECT_EQ(Local::getSkillLevelInfo(1, 2), "二级说明");
  // Level 3 lies past the two rows and level 0 lies before them; both give an empty string rather
  // than throwing.
  EXPECT_EQ(Local::getSkillLevelName(1, 3), "");
  EXPECT_EQ(Local::getSkillLevelName(1, 0), "");

  data.add("enemydata",
           {{"id", "INT"}, {"_EnemyName", "STR"}, {"_EnemyFrenzyName", "STR"}, {"_JpEnemyName", "STR"}},
           {{I(83902080), S("en_name"), S("en_frenzy"), S("en_jp")}});
  // Links the same monster id to the code EM0001_00, which the quest tags below refer to.
  data.add("monsters", {{"id", "INT"}, {"full_name_id", "STR"}}, {{I(83902080), S("EM0001_00")}});
  // Only en_name has a second-language text, so the flagged call gives Thunder Wolf.
  texts.current("en_name", "雷狼").second("en_name", "Thunder Wolf").current("en_frenzy", "狂雷狼");
  texts.current("en_jp", "ライガ");
  EXPECT_EQ(Local::getMonsterName(83902080), "雷狼");
  EXPECT_EQ(Local::getMonsterName(83902080, true), "Thunder Wolf");
  // The frenzyName choice reads the _EnemyFrenzyName cell, and the alias below reads _JpEnemyName.
  EXPECT_EQ(Local::getMonsterName(83902080, MonsterText::frenzyName), "狂雷狼");
  EXPECT_EQ(Local::getMonsterNameAlias(83902080), "ライガ");

  // A quest title with a monster tag reads as plain text.
  data.add("quests", {{"id", "INT"}, {"_QuestMsg_TitleMsg", "STR"}}, {{I(5), S("quest_title")}});
  texts.current("quest_title", "狩猎<EMID EM0001_00>")
      .second("quest_title", "Hunt <b><EMID EM0001_00 FR></b>");
  // The tag is replaced by the current name of the monster whose code is EM0001_00.
  EXPECT_EQ(Local::getQuestName(5), "狩猎雷狼");
  // The bold markup is stripped, and the tag ending in FR gives the frenzy name in the current
  // language, inside a title taken from the second language.
  EXPECT_EQ(Local::getQuestName(5, true), "Hunt 狂雷狼");
}

TEST(RowNames, FacilitiesAndMarkerGroups) {
  LocalTexts texts;
  GameTables data;
  data.add("facilitydata", {{"id", "INT"}, {"_Name", "STR"}, {"_Caption", "STR"}},
           {{I(-1490949248), S("Facility_NAME_m1490949248"), S("Facility_EXP_1")}});
  texts.current("Facility_NAME_m1490949248", "加工屋").current("Facility_EXP_1", "<REF NpcName_NN_5>的店");
  texts.current("NpcName_NN_5", "艾露");
  EXPECT_EQ(Local::getFacilityText(-1490949248, 0), "加工屋");
  // The <REF NpcName_NN_5> tag resolves to that NPC's text, wrapped by refWrap.
  EXPECT_EQ(Local::getFacilityText(-1490949248, 1), refWrap("艾露") + "的店");
  // Index 0 is the name and 1 the caption; index 2 matches neither and gives an empty string.
  EXPECT_EQ(Local::getFacilityText(-1490949248, 2), "");
  // An id without a row gives "facility" followed by the id, for every index alike.
  EXPECT_EQ(Local::getFacilityText(42, 0), "facility42");
  EXPECT_EQ(Local::getFacilityText(42, 2), "facility42");

  // Marker groups: the fixed names never read "map_loot_data" (not loaded here).
  EXPECT_EQ(Local::getMarkerGroupName(2000), "主营地");
  EXPECT_EQ(Local::getMarkerGroupName(3005), Local::getMarkerGroupName(3001));
  EXPECT_EQ(Local::getMarkerGroupName(3005), "勾玉草");
  // An id that is not among the fixed groups reads loot_namekey from the row with that id.
  data.add("map_loot_data", {{"id", "INT"}, {"loot_namekey", "STR"}}, {{I(77), S("loot_77")}});
  texts.current("loot_77", "矿石");
  EXPECT_EQ(Local::getMarkerGroupName(77), "矿石");

  // Kept until the next cache start, which rebuilds them in the languages then in force.
  texts.current("STM_DetailMap_02", "Base Camp");
  EXPECT_EQ(Local::getMarkerGroupName(2000), "主营地");
  // Clearing the cache makes the next call rebuild the fixed names, which now picks up the new
  // STM_DetailMap_02 text.
  Cache::resetCache();
  EXPECT_EQ(Local::getMarkerGroupName(2000), "Base Camp");
}

// --- Fixed name tables ----------------------------------------------------------------------------

TEST(NameTables, DefaultsFallbacksAndOrders) {
  LocalTexts texts;
  // Only a few keys get texts, so the cases below tell apart names read from these keys, built-in
  // defaults and fixed literals.
  texts.current("Amulet_211", "秘史")
      .current("RefEquipment_0001_003", "双剑")
      .current("RefEquipment_0001_011", "弓");
  // Ice has texts in both the element and resistance tables; the other entries fall back to their
  // defaults.
  texts.current("loc_qyrn_ele_ice", "冰").current("loc_qyrn_ice_res", "冰耐");
  const struct {
    std::string got;
    std::string expected;
  } cases[] = {
      // Talismans: 8 and more literal, 0–3 the empty key's default, 4–7 their keys.
      {Local::getTalismanName(9), "自定义护石"},
      {Local::getTalismanName(8), "自定义护石"},
      {Local::getTalismanName(2), "自定义护石"},
      {Local::getTalismanName(6), "秘史"},
      {Local::getTalismanName(7), "盛世护石"},
      {Local::getTalismanName(-1), ""},
      // Weapon-type keys out of order for 1–3 and 11–13, without default texts.
      {Local::getWeaponTypeName(1), "双剑"},
      {Local::getWeaponTypeName(13), "弓"},
      {Local::getWeaponTypeName(2), ""},
      {Local::getWeaponTypeName(14), ""},
      // Elements have ice at 3, resistances thunder at 2 and ice at 3.
      {Local::getElementTypeName(3), "冰"},
      {Local::getElementTypeName(4), "雷属性"},
      {Local::getElementResistName(2), "雷耐性"},
      {Local::getElementResistName(3), "冰耐"},
      {Local::getElementTypeName(10), ""},
      {Local::getElementResistName(-1), ""},
      // Fallbacks.
      {Local::getQuestSourceName(4), "UNKQUEST-4"},
      {Local::getQuestSourceName(2), "自由任务"},
      {Local::getMonsterRewardSource(1), "#UnknownSource:1"},
      {Local::getMonsterRewardSource(-2122632576), "剥取（腐坏的切断部位）"},
      {Local::getMonsterRewardSource(-468628128), "[稀有]"},
      {Local::getEnvirontmentName(1428072832), ""},
      {Local::getEnvirontmentName(1961958400), "荒芜期"},
      {Local::getEnvirontmentName(5), ""},
      {Local::getArtianPartNameShort(12345), "刃"},
      {Local::getArtianPartNameShort(1888600576), "装置"},
      {Local::getAttackType(3), "?"},
      {Local::getAttackType(0), "任意"},
      {Local::getGunlanceAmmoType(203273856), "放射型"},
      {Local::getGunlanceAmmoType(1), ""},
      // Stages through their codes; codes without a name give nothing.
      {Local::getMapName(-859829056), "绯红森林"},
      {Local::getMapName(570353152), "XXX"},
      {Local::getMapName(13836), ""},
      {Local::getMapName(1044114240), ""},
      {Local::getMapName(1), ""},
      {std::string(Local::getStageCode(2009549184)), "ST404"},
      // Index tables, inside and outside.
      {Local::getDecorSizeName(0), ""},
      {Local::getDecorSizeName(6), "【2】"},
      {Local::getDecorSizeName(9), ""},
      {Local::getSlashAxeAmmoType(3), "减气瓶"},
      {Local::getQuestTypeName(7), "特殊"},
      {Local::getQuestTypeName(8), ""},
      {Local::getArtianPartBonusName(4), "会心率强化"},
      {Local::getArtianPartElementNameByIndex(7), "麻痺属性タイプ"},
      {Local::getVillageName(4), "交汇之峰酥加"},
      {Local::getVillageName(5), ""},
      {Local::getAmmoShootType(1), ""},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(cases[i].got, cases[i].expected) << "case " << i;
}

TEST(NameTables, RewardSourcesOfTheSpecialItem) {
  LocalTexts texts;
  GameTables data;
  // Item 67108880's name is what reward sources 5 and -275464864 show; the second adds the
  // loc_qyrn_rare text after it.
  data.add("itemdata", {{"id", "INT"}, {"_RawName", "STR"}}, {{I(67108880), S("Item_NAME_67108880")}});
  texts.current("Item_NAME_67108880", "调查报酬").current("loc_qyrn_rare", "[Rare]");
  EXPECT_EQ(Local::getMonsterRewardSource(5), "调查报酬");
  EXPECT_EQ(Local::getMonsterRewardSource(-275464864), "调查报酬[Rare]");
  texts.current("loc_qyrn_sharp_blue", "Blue");
  // Sharpness colour 1 reads key loc_qyrn_sharp_blue.
  EXPECT_EQ(Local::getSharpnessColorName(1), "Blue");
  // The second flag of the talisman names.
  texts.second("Amulet_209", "Unknown");
  // Talisman 4 reads Amulet_209 (and 6 reads Amulet_211), here in the second language because the
  // flag is set.
  EXPECT_EQ(Local::getTalismanName(4, true), "Unknown");
}

}  // namespace
