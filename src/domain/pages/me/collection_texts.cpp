/*
 * Reads the game-data cache and the localisation tables for one saved item. Each id is checked
 * against its table first, and every std::exception a lookup throws is caught, so each function
 * returns a fallback (the build's name, an empty string or 0) instead of failing. The build search
 * text is built from searchViewOf, which copies only the slots that are present. The talisman text
 * keeps only the skills the skill table knows.
 */
#include "domain/pages/me/collection_texts.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "domain/gamedata/cache.h"
#include "domain/gamedata/decor_row.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/skill_row.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/user_talisman.h"

namespace collection_texts {

namespace {

// An id of 0 or below counts as unknown without any lookup; any other id must have a row in the
// skill table.
bool knownSkill(std::int64_t skillId) {
  return skillId > 0 && Cache::getTableRowByIDSafely("skillcommondata", skillId) != nullptr;
}

}  // namespace

BuildSearchView searchViewOf(const UserBuild& build) {
  BuildSearchView view;
  view.name = build.name;
  for (std::size_t i = 0; i < UserBuild::kSlots; ++i) {
    const UserDataProtocol* slot = build.gears[i].get();
    // An empty slot stays default in the view.
    if (slot == nullptr) continue;
    view.slots[i].gearId = slot->gearId;
    view.slots[i].custom = slot->custom;
    // Only the slots below kMainWeapon are read as armour, for their customArmorId.
    if (i < UserBuild::kMainWeapon) view.slots[i].customArmorId = build.armor(i).customArmorId;
  }
  return view;
}

std::string buildSearchText(const UserBuild& build) {
  try {
    return Local::getBuildSearchName(searchViewOf(build));
  } catch (const std::exception&) {
    return build.name;
  }
}

std::string talismanSearchText(const UserTalisman& talisman) {
  std::vector<std::pair<std::int64_t, std::int64_t>> skills;
  for (const auto& skill : talisman.skills) {
    if (knownSkill(skill.skillId)) skills.emplace_back(skill.skillId, skill.level);
  }
  try {
    return Local::getTalismanNameBySkills(skills, talisman.rarity);
  } catch (const std::exception&) {
    return {};
  }
}

std::string skillName(std::int64_t skillId) {
  if (!knownSkill(skillId)) return {};
  try {
    return Local::getSkillName(skillId);
  } catch (const std::exception&) {
    return {};
  }
}

std::string decorationName(std::int64_t decorationId) {
  if (Cache::getTableRowByIDSafely("accessorydata", decorationId) == nullptr) return {};
  try {
    return Local::getDecorName(decorationId);
  } catch (const std::exception&) {
    return {};
  }
}

std::int64_t decorationCap(std::int64_t decorationId) {
  const DataTDRow* row = Cache::getTableRowByIDSafely("accessorydata", decorationId);
  if (row == nullptr) return 0;
  std::int64_t cap = 0;
  // Only the decoration row's first two skill entries are read, and an entry that throws is
  // skipped, so cap holds the best value found so far; for example, skills with caps 3 and 5 give
  // 5.
  for (int i = 0; i < 2; ++i) {
    try {
      const std::int64_t skillId = DecorRow::skillId(*row, i);
      if (skillId <= 0) continue;
      if (const DataTDRow* skill = Cache::getTableRowByIDSafely("skillcommondata", skillId)) {
        cap = std::max(cap, SkillRow::levelCapMin(*skill));
      }
    } catch (const std::exception&) {
      // A row with fewer skill entries, or a skill without its levels: no cap from it.
    }
  }
  return cap;
}

}  // namespace collection_texts
