// Localised names of table rows, texts of composed keys and the marker group names.
#include <optional>

#include "base/sdk/data/printf_format.h"
#include "base/sdk/formats/data_td.h"
#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/local_internal.h"
#include "domain/gamedata/weapon_type.h"

namespace {

// A cell as a text key ("" for none).
std::string nameCellKey(const TdValue* cell) {
  // A missing column gives the empty key.
  if (cell == nullptr) return {};
  // A text cell is the key itself.
  if (const auto* text = std::get_if<std::string>(cell)) return *text;
  if (std::holds_alternative<std::monostate>(*cell)) return {};
  // Any other kind of cell, a number for instance, becomes its text through tdValueToString and is
  // then used as the key.
  return tdValueToString(*cell);
}

// Options with only the language choice set: no default and no arguments.
Local::TrOptions secondLanguage(bool second) {
  Local::TrOptions options;
  options.second = second;
  return options;
}

// Tables whose rows are read through the table's id index; an id the table lacks is an error.
std::string byIdIndex(std::string_view table, std::int64_t id, std::string_view column, bool second) {
  // getField can still return null for a column the row lacks, and nameCellKey turns that into the
  // empty key.
  const DataTDRow& row = Cache::getTable(table).getRowByID(id);
  return Local::tr(nameCellKey(row.getField(column)), secondLanguage(second));
}

// Tables read cell by id: an id the table lacks gives the empty key, hence the empty text.
std::string byCellWithId(std::string_view table, std::int64_t id, std::string_view column, bool second) {
  // getFieldWithID returns a reference. Its address is passed so that nameCellKey takes one path
  // for every table.
  return Local::tr(nameCellKey(&Cache::getTable(table).getFieldWithID(id, column)), secondLanguage(second));
}

// Every other table: the cache's row lookup (an id the table lacks is an error).
std::string byRowLookup(std::string_view table, std::int64_t id, std::string_view column, bool second) {
  const DataTDRow& row = Cache::getTableRowByID(table, id);
  return Local::tr(nameCellKey(row.getField(column)), secondLanguage(second));
}

// The "skilldata" row of a level (1 = the first related row); null outside the related rows.
const DataTDRow* skillLevelRow(std::int64_t skillId, std::int64_t level) {
  // The skill is read through the id index, as in byIdIndex, so an unknown skill id takes that
  // path's error handling. Only the level is range-checked.
  const DataTDRow& skill = Cache::getTable("skillcommondata").getRowByID(skillId);
  const auto* levels = skill.related("skilldata");
  // level < 1 is tested before the unsigned cast, so 0 and negative levels never wrap. With three
  // related rows, level 3 reads index 2 and level 4 gives null.
  if (levels == nullptr || level < 1 || static_cast<std::uint64_t>(level) > levels->size()) return nullptr;
  return (*levels)[static_cast<std::size_t>(level - 1)];
}

// The built flag is kept apart from the names, so that assigning a fresh state clears both at
// once.
struct MarkerNameState {
  bool built = false;
  std::vector<std::pair<std::int64_t, std::string>> names;
};

MarkerNameState& markerNameState() {
  // A function-local static, created on the first call and shared by markerUniqueNames and
  // resetMarkerNames.
  static MarkerNameState state;
  return state;
}

}  // namespace

// --- Row names ------------------------------------------------------------------------------------

std::string Local::getSkillName(std::int64_t skillId, bool second) {
  return byIdIndex("skillcommondata", skillId, "_skillName", second);
}

std::string Local::getSkillInfo(std::int64_t skillId) {
  return byIdIndex("skillcommondata", skillId, "_skillExplain", false);
}

std::string Local::getSkillLevelName(std::int64_t skillId, std::int64_t level) {
  const DataTDRow* row = skillLevelRow(skillId, level);
  // Read in the current language only. The level row's key cell goes straight to tr.
  return row == nullptr ? std::string() : tr(nameCellKey(row->getField("_skillName")));
}

std::string Local::getSkillLevelInfo(std::int64_t skillId, std::int64_t level) {
  const DataTDRow* row = skillLevelRow(skillId, level);
  return row == nullptr ? std::string() : tr(nameCellKey(row->getField("_skillExplain")));
}

std::string Local::getMonsterName(std::int64_t monsterId, bool second) {
  return getMonsterName(monsterId, MonsterText::name, second);
}

std::string Local::getMonsterName(std::int64_t monsterId, MonsterText type, bool second) {
  const std::string_view column = monsterTextColumn(type);
  // A text kind with no column gives the empty text before any table is read.
  if (column.empty()) return {};
  return byRowLookup("enemydata", monsterId, column, second);
}

std::string Local::getMonsterNameAlias(std::int64_t monsterId) {
  // The jpName column, read in the current language.
  return getMonsterName(monsterId, MonsterText::jpName);
}

std::string Local::getAmuletName(std::int64_t id, bool second) {
  return byCellWithId("amuletdata", id, "_Name", second);
}

std::string Local::getArmorName(std::int64_t id, bool second) {
  return byCellWithId("armordata", id, "_Name", second);
}

std::string Local::getArmorInfo(std::int64_t id) {
  return byCellWithId("armordata", id, "_Explain", false);
}

std::string Local::getArmorSeriesName(std::int64_t id, bool second) {
  return byCellWithId("armorseriesdata", id, "_Name", second);
}

std::string Local::getDecorName(std::int64_t id, bool second) {
  return byCellWithId("accessorydata", id, "_Name", second);
}

std::string Local::getWeaponName(std::int64_t id, int weaponType, bool second) {
  // The table is the one that weaponTypeName names for that type. The id is read cell by id there,
  // so an id missing from that table gives the empty key.
  return byCellWithId(weaponTypeName(weaponType), id, "_Name", second);
}

std::string Local::getWeaponInfo(std::int64_t id, int weaponType) {
  return byCellWithId(weaponTypeName(weaponType), id, "_Explain", false);
}

std::string Local::getItemName(std::int64_t id, bool second) {
  return byIdIndex("itemdata", id, "_RawName", second);
}

std::string Local::getItemInfo(std::int64_t id, bool second) {
  return byIdIndex("itemdata", id, "_RawExplain", second);
}

std::string Local::getNPCMissionName(std::int64_t id, bool second) {
  return byRowLookup("activities", id, "_MissionTextID", second);
}

std::string Local::getNPCMissionExp(std::int64_t id) {
  return byRowLookup("activities", id, "_FlavorTextId", false);
}

std::string Local::getQuestName(std::int64_t id, bool second) {
  // removeHtmlTags runs after the second expansion, so markup written by the expanded tags is
  // stripped as well.
  return removeHtmlTags(replaceRef(byRowLookup("quests", id, "_QuestMsg_TitleMsg", second)));
}

std::string Local::getTitleWordName(std::int64_t id, bool second) {
  return byRowLookup("title_worddata", id, "_Name", second);
}

std::string Local::getTitleWordInfo(std::int64_t id, bool second) {
  return byRowLookup("title_worddata", id, "_Explain", second);
}

std::string Local::getMedalName(std::int64_t id, bool second) {
  return byRowLookup("medaldata", id, "_Name", second);
}

std::string Local::getMedalInfo(std::int64_t id, bool second) {
  return byRowLookup("medaldata", id, "_Explain", second);
}

std::string Local::getOtomoWeaponName(std::int64_t id, bool second) {
  return byIdIndex("otomoweapondata", id, "_Name", second);
}

std::string Local::getOtomoWeaponInfo(std::int64_t id) {
  return byIdIndex("otomoweapondata", id, "_Explain", false);
}

std::string Local::getOtomoArmorName(std::int64_t id, bool second) {
  return byIdIndex("otomoarmordata", id, "_Name", second);
}

std::string Local::getOtomoArmorInfo(std::int64_t id) {
  return byIdIndex("otomoarmordata", id, "_Explain", false);
}

std::string Local::getRodInsectName(std::int64_t id, bool second) {
  return byRowLookup("rodinsectdata", id, "_Name", second);
}

std::string Local::getFacilityText(std::int64_t facilityId, int kind) {
  // The only row read here that tolerates a missing id: an unknown facility 12 gives "facility12"
  // rather than an error.
  const DataTDRow* row = Cache::getTableRowByIDSafely("facilitydata", facilityId);
  if (row == nullptr) return "facility" + std::to_string(facilityId);
  if (kind == 0) return tr(nameCellKey(row->getField("_Name")));
  // Only the caption goes through replaceRef again after tr; the name does not.
  if (kind == 1) return replaceRef(tr(nameCellKey(row->getField("_Caption"))));
  return {};
}

// --- Marker group names ----------------------------------------------------------------------------

const std::vector<std::pair<std::int64_t, std::string>>& Local::markerUniqueNames() {
  MarkerNameState& state = markerNameState();
  // The texts are resolved once, when the list is built, in the language loaded then. A later
  // language change shows only after resetMarkerNames.
  if (!state.built) {
    // Groups 3001 and 3005 read the same key, with the same default text.
    state.names = {
        {1106, tr("STM_DM_IL_Name_027", {.def = "梅拉露的收集品"})},
        {2000, tr("STM_DetailMap_02", {.def = "主营地"})},
        {2001, tr("STM_DetailMap_51_MR", {.def = "辅助营地"})},
        {3001, tr("STM_DM_IL_Name_029", {.def = "勾玉草"})},
        {3002, tr("STM_DM_IL_Name_032", {.def = "涌升风"})},
        {3005, tr("STM_DM_IL_Name_029", {.def = "勾玉草"})},
    };
    state.built = true;
  }
  // The reference is tied to the static state. resetMarkerNames empties the list and the next read
  // refills it, so iterators held across a cache start become invalid.
  return state.names;
}

std::string Local::getMarkerGroupName(std::int64_t groupId) {
  // The fixed ids are checked first: group 2000, for example, never reaches the table.
  for (const auto& [id, name] : markerUniqueNames()) {
    if (id == groupId) return name;
  }
  // Any other id is read from "map_loot_data" through byRowLookup, always in the current language.
  return byRowLookup("map_loot_data", groupId, "loot_namekey", false);
}

// --- Composed keys ---------------------------------------------------------------------------------

std::string Local::signedKeyPart(std::int64_t id) {
  // Non-negative ids are written in plain decimal: 42 gives "42", -42 gives "m42", and the lowest
  // int64 gives "m9223372036854775808".
  if (id >= 0) return std::to_string(id);
  // Negated as unsigned, so the lowest value has an absolute value too.
  return "m" + std::to_string(0 - static_cast<std::uint64_t>(id));
}

std::string Local::getArtianPartName(std::int64_t partId) {
  return tr("ArtianParts_NAME_" + signedKeyPart(partId));
}

std::string Local::getNPCName(std::int64_t personId) {
  return tr("NpcName_NN_" + signedKeyPart(personId));
}

std::string Local::getWeaponSeriesName(std::int64_t seriesId) {
  return tr("WeaponSeries_" + signedKeyPart(seriesId));
}

std::string Local::getMonsterPart(std::int64_t partTypeId) {
  return tr("EnemyPartsTypeName_" + signedKeyPart(partTypeId));
}

std::string Local::getMelodySkillName(std::int64_t melodyId) {
  // Uses plain std::to_string, so a negative melody id keeps its minus sign instead of taking "m".
  return tr("MusicSkillDataText_Wp05_" + std::to_string(melodyId));
}

std::string Local::getItemType(std::int64_t itemType) {
  // The id is passed as the one argument of the shared printf formatter. "%02d" pads to two
  // digits: 5 gives "RefItem_0017_05" and 120 gives "RefItem_0017_120".
  const FormatArg arg = itemType;
  return tr(PrintfFormat::format("RefItem_0017_%02d", std::span<const FormatArg>(&arg, 1)));
}

std::string Local::getDecorType(std::int64_t decorType) {
  // The key counts from 1: decor type 0 reads "RefItem_0017_120_1".
  return tr("RefItem_0017_120_" + std::to_string(decorType + 1));
}

std::string Local::getMonsterFamily(std::int64_t species) {
  // Species 0 has its own key with a default text. Every other species reads "EnemySpeciesName_" +
  // the number, with no default.
  if (species == 0) return tr("loc_qyrn_endemic_life", {.def = "环境生物"});
  return tr("EnemySpeciesName_" + std::to_string(species));
}

std::string Local::getSkillExtInfo(std::int64_t skillId) {
  // The "none" text is looked up first and becomes the default, so a skill without its own
  // extra-info key shows "none" in the current language.
  const std::string none = tr("loc_common_none", {.def = "无"});
  return tr("loc_qyrn_skill_ext_" + std::to_string(skillId), {.def = none});
}

// --- Single texts ----------------------------------------------------------------------------------

std::string Local::trArtianWeapon() {
  return tr("PanelTutorial_TITLE_213", {.def = "机械武器"});
}

std::string Local::trAttackType() {
  return tr("RefEquipment_SORT_0046", {.def = "攻击类型"});
}

std::string Local::getNPCMissionSource(std::int64_t source) {
  // Only 0 is the main mission. Every other source, negative ones included, is a side mission.
  if (source == 0) return tr("loc_qyrn_main_mission", {.def = "主要使命"});
  return tr("loc_qyrn_side_mission", {.def = "次要使命"});
}

std::string Local::getEmptySlotName(std::int64_t slotSizeIndex) {
  if (slotSizeIndex >= 1 && slotSizeIndex <= 4)
    return tr("loc_qyrn_empty_armor_slots", {.def = "防具空插槽"});
  if (slotSizeIndex >= 5 && slotSizeIndex <= 8)
    return tr("loc_qyrn_empty_weapon_slots", {.def = "武器空插槽"});
  return {};
}

void detail::resetMarkerNames() {
  // Assigning a fresh state clears the names and the built flag together, so the next
  // markerUniqueNames call rebuilds them from the current tables and language.
  markerNameState() = MarkerNameState{};
}
