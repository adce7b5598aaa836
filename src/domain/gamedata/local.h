// Localised texts: the lookup of a text key with its default text, arguments and second language,
// the expansion of the reference tags that game texts carry, the names of table rows and the
// texts of composed keys, the fixed name tables of small numbers and game hashes, and the search
// texts of names.
//
// Static only; interface thread only. The results follow the localisation tables and game tables
// loaded at the moment of the call. The few things kept between calls (the monster index of the
// reference tags, the marker group names) are dropped by `resetCaches`, which every start of the
// game-data cache calls.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/sdk/data/printf_format.h"

class DataTDRow;
struct BuildSearchView;
class UserTalisman;

// The twelve text columns of a monster's "enemydata" row, by index.
enum class MonsterText : int {
  name = 0,
  legendaryName = 1,
  legendaryKingName = 2,
  frenzyName = 3,
  exp = 4,
  features = 5,
  tips = 6,
  memo = 7,
  firstCapture = 8,
  extraName = 9,
  bossExp = 10,
  jpName = 11,
};

class Local {
 public:
  // --- Lookup and reference tags ----------------------------------------------------------------

  struct TrOptions {
    // Formatted printf-style when given (the shared bounds-checked formatter).
    std::optional<FormatArgs> args = std::nullopt;
    // Shown when no table holds the key.
    std::string_view def = {};
    // Look in the second-language table instead of the current one.
    bool second = false;
  };
  // The key's text (English with "*" when the current text is missing or empty, else the default,
  // else the empty text), formatted with the arguments when there are any, with its reference tags
  // expanded. Without arguments "%%" becomes "%" and conversions stay as written.
  static std::string tr(std::string_view key);
  static std::string tr(std::string_view key, const TrOptions& options);
  // Expands every reference tag (<REF id>, <LOC id>, <EMID id [LE|LK|FR|EX]>, <EMIDJP id>) until
  // no tag is left, at most kMaxTagDepth levels of nested and repeated expansion deep; a tag still
  // there at that depth is dropped. One lookup (or call) expands at most kMaxTagExpansions tags
  // and spends at most kMaxTagBytes on looked-up texts and expansions: past that the rest of the
  // text stays as written, and one SEVERE line names the key.
  static std::string replaceRef(std::string_view text);
  // Deletes every "<…>" piece (also across line ends).
  static std::string removeHtmlTags(std::string_view text);

  static constexpr int kMaxTagDepth = 8;
  // A generated text expands a few dozen tags at most; an expansion costs about half a
  // microsecond, so the worst lookup stays near half a millisecond.
  static constexpr int kMaxTagExpansions = 1000;
  static constexpr std::size_t kMaxTagBytes = 1 << 20;
  // The colour of <REF> texts, as 0xRRGGBB.
  static constexpr std::uint32_t kReferenceColor = 0x4A445F;
  // The theme's active primary colour until the shell sets it, as 0xRRGGBB.
  static constexpr std::uint32_t kDefaultPrimaryColor = 0x992046;
  // The theme's active primary colour that monster links are written in; the shell sets it each
  // time it builds the theme.
  static void setActivePrimaryColor(std::uint32_t rgb);
  static std::uint32_t activePrimaryColor();
  // "#RRGGBB", upper-case hexadecimal.
  static std::string htmlColor(std::uint32_t rgb);

  // Forgets what was built from the loaded tables and languages (the monster index of the tags,
  // the marker group names), so that the next read builds them from the current ones.
  static void resetCaches();

  // The "enemydata" column of a monster text kind.
  static std::string_view monsterTextColumn(MonsterText type);

  // --- Names of table rows ------------------------------------------------------------------------
  // A name getter handed around as a value: (id, second).
  using NameFunction = std::string (*)(std::int64_t id, bool second);

  static std::string getSkillName(std::int64_t skillId, bool second = false);
  static std::string getSkillInfo(std::int64_t skillId);
  // From the skill's related "skilldata" rows, level 1 being the first; "" outside them.
  static std::string getSkillLevelName(std::int64_t skillId, std::int64_t level);
  static std::string getSkillLevelInfo(std::int64_t skillId, std::int64_t level);
  static std::string getMonsterName(std::int64_t monsterId, bool second = false);
  static std::string getMonsterName(std::int64_t monsterId, MonsterText type, bool second = false);
  static std::string getMonsterNameAlias(std::int64_t monsterId);
  static std::string getAmuletName(std::int64_t id, bool second = false);
  static std::string getArmorName(std::int64_t id, bool second = false);
  static std::string getArmorInfo(std::int64_t id);
  static std::string getArmorSeriesName(std::int64_t id, bool second = false);
  static std::string getDecorName(std::int64_t id, bool second = false);
  // `weaponType`: 0 to 13 in WeaponType order; the id is looked up in that type's table.
  static std::string getWeaponName(std::int64_t id, int weaponType, bool second = false);
  static std::string getWeaponInfo(std::int64_t id, int weaponType);
  static std::string getItemName(std::int64_t id, bool second = false);
  static std::string getItemInfo(std::int64_t id, bool second = false);
  static std::string getNPCMissionName(std::int64_t id, bool second = false);
  static std::string getNPCMissionExp(std::int64_t id);
  // Plain text: tags expanded once more and every HTML tag removed.
  static std::string getQuestName(std::int64_t id, bool second = false);
  static std::string getTitleWordName(std::int64_t id, bool second = false);
  static std::string getTitleWordInfo(std::int64_t id, bool second = false);
  static std::string getMedalName(std::int64_t id, bool second = false);
  static std::string getMedalInfo(std::int64_t id, bool second = false);
  static std::string getOtomoWeaponName(std::int64_t id, bool second = false);
  static std::string getOtomoWeaponInfo(std::int64_t id);
  static std::string getOtomoArmorName(std::int64_t id, bool second = false);
  static std::string getOtomoArmorInfo(std::int64_t id);
  static std::string getRodInsectName(std::int64_t id, bool second = false);

  // kind 0 the name, 1 the caption, any other kind ""; "facility" + id when the facility is not
  // in "facilitydata".
  static std::string getFacilityText(std::int64_t facilityId, int kind);
  // The six fixed group names, else the "loot_namekey" text of the "map_loot_data" row.
  static std::string getMarkerGroupName(std::int64_t groupId);
  // Marker group id → name, built on the first read after each cache start.
  static const std::vector<std::pair<std::int64_t, std::string>>& markerUniqueNames();

  // Texts of composed keys. A signed id is written with "m" in place of a minus sign.
  static std::string signedKeyPart(std::int64_t id);
  static std::string getArtianPartName(std::int64_t partId);
  static std::string getNPCName(std::int64_t personId);
  static std::string getWeaponSeriesName(std::int64_t seriesId);
  static std::string getMonsterPart(std::int64_t partTypeId);
  static std::string getMelodySkillName(std::int64_t melodyId);
  static std::string getItemType(std::int64_t itemType);
  static std::string getDecorType(std::int64_t decorType);
  static std::string getMonsterFamily(std::int64_t species);
  static std::string getSkillExtInfo(std::int64_t skillId);

  static std::string trArtianWeapon();
  static std::string trAttackType();
  static std::string getNPCMissionSource(std::int64_t source);
  // Slot size indexes 1–4 armour, 5–8 weapon; "" for any other.
  static std::string getEmptySlotName(std::int64_t slotSizeIndex);

  // --- Fixed name tables (an index or game number outside a table without a fallback gives "") ---
  static std::string getArtianPartBonusName(std::int64_t index);
  static std::string getArtianPartBonusNameExtra(std::int64_t index);
  static std::string getArtianPartElementNameByIndex(std::int64_t index);
  static std::string getSkillGroupName(std::int64_t index);
  static std::string getMonsterSizeName(std::int64_t index);
  static std::string getChargeBladeAmmoType(std::int64_t index);
  static std::string getSlashAxeAmmoType(std::int64_t index);
  static std::string getAmmoShootType(std::int64_t index);
  static std::string getSharpnessColorName(std::int64_t index);
  static std::string getBowAmmoType(std::int64_t index);
  static std::string getHunterRankName(std::int64_t index);
  static std::string getQuestDifficultyAbbr(std::int64_t index);
  static std::string getAttackDistanceType(std::int64_t index);
  static std::string getQuestTypeName(std::int64_t index);
  static std::string getElementResistName(std::int64_t index);
  static std::string getElementTypeName(std::int64_t index);
  static std::string getDecorSizeName(std::int64_t index);
  static std::string getVillageName(std::int64_t index);
  // Rarity 8 or more: "自定义护石" without lookup; 0–3 the empty key with that default.
  static std::string getTalismanName(std::int64_t rarity, bool second = false);
  static std::string getWeaponTypeName(std::int64_t weaponType);

  static std::string getGunlanceAmmoType(std::int64_t shellingType);
  // Any other part type: the blade.
  static std::string getArtianPartNameShort(std::int64_t partType);
  // Any other source: "UNKQUEST-" + the number.
  static std::string getQuestSourceName(std::int64_t source);
  static std::string getSupportShipCategoryName(std::int64_t category);
  static std::string getEnvirontmentName(std::int64_t phase);
  static std::string getCollectResultName(std::int64_t result);
  // Any other type: "?".
  static std::string getAttackType(std::int64_t attackType);
  static std::string getRodInsectSkillType(std::int64_t skill);
  static std::string getRodInsectDustType(std::int64_t dust);
  // The stage code of a stage number ("ST101"); "" for a number outside the stage table.
  static std::string_view getStageCode(std::int64_t stageNumber);
  static std::string getMapName(std::int64_t stageNumber);
  // Any other source: "#UnknownSource:" + the number.
  static std::string getMonsterRewardSource(std::int64_t source);
  // Whether the source has a name of its own (not the "#UnknownSource:" fallback).
  static bool hasMonsterRewardSource(std::int64_t source);
  // "[稀有]" through "loc_qyrn_rare".
  static std::string rareTag();

  // --- Search texts -----------------------------------------------------------------------------
  // The name (and, when the data languages differ, the second-language name) without HTML; for
  // "chs" and "cht" followed by its pinyin, for "cht" then by the zhuyin of all of that.
  static std::string getSearchableName(std::int64_t id, NameFunction name);
  // The same over a getter of one name (second: the second data language), for names that need
  // more than the id (a weapon's type).
  static std::string getSearchableName(const std::function<std::string(bool second)>& name);
  // An "armordata" row: its name, its series name, its skills at positions 0–4 with their levels,
  // its id.
  static std::string getArmorSearchName(const DataTDRow& armor);
  // A saved build: its name, then its armour and weapon names in the current data language.
  static std::string getBuildSearchName(const BuildSearchView& build);
  // The skill names with their levels, joined with ", "; without skills the rarity's name.
  static std::string getTalismanNameBySkills(std::span<const std::pair<std::int64_t, std::int64_t>> skills,
                                             std::int64_t rarity);
  // The name of a talisman of the user's collection, from its skills and rarity as above.
  static std::string getTalismanNameBySkills(const UserTalisman& talisman);
};
