// Search texts: what a keyword typed into a list is matched against.
#include <vector>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/errors.h"
#include "base/sdk/data/data_set_inputs.h"
#include "base/sdk/formats/data_td.h"
#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/armor_row.h"
#include "domain/gamedata/build_search_view.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/cell_read.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/transcription.h"
#include "domain/gamedata/user_talisman.h"

namespace {

// An armour row's search text takes at most its first five skill slots; skills stored beyond the
// fifth are never searchable.
constexpr std::size_t kArmorSearchSkills = 5;
// Build slots 0 to 4 are read as armour and 5 to 6 as weapons; the weapon loop stops before index
// 7, so that slot adds nothing here.
constexpr std::size_t kFirstWeaponSlot = 5;
constexpr std::size_t kTalismanSlot = 7;

}  // namespace

// Binds the id so that the shared overload can ask for the first-language name (false) and the
// second-language name (true).
std::string Local::getSearchableName(std::int64_t id, NameFunction name) {
  return getSearchableName([id, name](bool second) { return name(id, second); });
}

// The pieces are joined with no separator: the first-language name, the second-language name if it
// differs, then for "chs" or "cht" the pinyin, and for "cht" also the zhuyin.
std::string Local::getSearchableName(const std::function<std::string(bool second)>& name) {
  const DataSetInputs& languages = ConfigManager::inputs;
  std::string text = name(false);
  if (languages.dataLang != languages.secondDataLang) text += name(true);
  // Tags are stripped before transcription, so pinyin and zhuyin are made from the plain name and
  // not from markup.
  text = removeHtmlTags(text);
  if (languages.dataLang == "chs" || languages.dataLang == "cht") text += toPinyin(text);
  if (languages.dataLang == "cht") text += toZhuyin(text);
  return text;
}

// Gives the armour name, then the series name, then each filled skill's name followed by its level
// digits, then the numeric id. For example, skill 12 at level 3 adds that skill's searchable name
// and then "3".
std::string Local::getArmorSearchName(const DataTDRow& armor) {
  const std::int64_t id = rowIntId(armor);
  std::string text = getSearchableName(id, &Local::getArmorName);
  text += getSearchableName(ArmorRow::seriesId(armor), &Local::getArmorSeriesName);
  const TdIntList& skillIds = cellIntList(armor, "skill_id");
  const TdIntList& levels = cellIntList(armor, "_SkillLevel");
  for (std::size_t i = 0; i < kArmorSearchSkills && i < skillIds.size(); ++i) {
    // A skill id of 0 marks an empty slot and adds neither a name nor a level.
    if (skillIds[i] == 0) continue;
    text += getSearchableName(skillIds[i], &Local::getSkillName);
    // If the level list is shorter than the skill list, that skill gets no level digits and no
    // error is raised.
    text += i < levels.size() ? std::to_string(levels[i]) : std::string();
  }
  text += std::to_string(id);
  return text;
}

// Starts with the build's own name, then appends the armour names and then the weapon names of the
// filled slots. A gearId of 0 or below means the slot is empty.
std::string Local::getBuildSearchName(const BuildSearchView& build) {
  std::string text = build.name;
  for (std::size_t i = 0; i < kFirstWeaponSlot; ++i) {
    const BuildSearchView::Slot& slot = build.slots[i];
    if (slot.gearId <= 0) continue;
    // For a custom piece, the name comes from customArmorId and not from gearId.
    const std::int64_t armorId = slot.custom ? slot.customArmorId : slot.gearId;
    text += getArmorName(armorId);
  }
  for (std::size_t i = kFirstWeaponSlot; i < kTalismanSlot; ++i) {
    const BuildSearchView::Slot& slot = build.slots[i];
    if (slot.gearId <= 0) continue;
    // The weapon's type is its row's second cell; the lookup routes the id to its type's table.
    const DataTDRow& weapon = Cache::getTableRowByID("weapons", slot.gearId);
    const auto* type = std::get_if<std::int64_t>(&weapon.value(1));
    // A weapon row whose second cell is not an integer aborts the whole search text for the build.
    if (type == nullptr) throw TypeError("weapon " + std::to_string(slot.gearId) + " has no weapon type");
    text += getWeaponName(slot.gearId, static_cast<int>(*type));
  }
  return text;
}

// Joins each nonzero skill as its name plus its level, separated by ", "; for example,
// (101,2),(0,0),(205,1) gives name(101)+"2, "+name(205)+"1". If there are no nonzero skills,
// including an empty span, it gives the plain talisman name of the rarity.
std::string Local::getTalismanNameBySkills(std::span<const std::pair<std::int64_t, std::int64_t>> skills,
                                           std::int64_t rarity) {
  std::string text;
  bool any = false;
  for (const auto& [skillId, level] : skills) {
    if (skillId == 0) continue;
    if (any) text += ", ";
    text += getSkillName(skillId) + std::to_string(level);
    any = true;
  }
  return any ? text : getTalismanName(rarity);
}

// Copies the talisman's skills into id/level pairs in their stored order, so the joined name keeps
// that order.
std::string Local::getTalismanNameBySkills(const UserTalisman& talisman) {
  std::vector<std::pair<std::int64_t, std::int64_t>> skills;
  skills.reserve(talisman.skills.size());
  for (const SkillCondition& skill : talisman.skills) skills.emplace_back(skill.skillId, skill.level);
  return getTalismanNameBySkills(skills, talisman.rarity);
}
