/*
 * Converts a build into build-search conditions. weaponCondition encodes a weapon slot as a
 * three-number condition. searchFromBuild starts a fresh preset with that condition and the
 * summary's activated skill levels. lockGearsInSearch edits the weapon and gear locks of an
 * existing preset in place.
 */
#include "domain/pages/edit_build/search_actions.h"

#include <algorithm>
#include <memory>

#include "base/buildsim/records/slot_layouts.h"
#include "domain/buildsim/summaries/user_build_summary.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/skill_row.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/weapon_row.h"

namespace edit_build {
namespace {

std::size_t weaponSlot(bool useMainWeapon) {
  return useMainWeapon ? UserBuild::kMainWeapon : UserBuild::kSecondWeapon;
}

void setWeapon(SimulatorPreset& preset, const std::array<std::int64_t, 3>& weapon) {
  // Replaces the preset's weapon list with the three numbers.
  preset.weapon.get().assign(weapon.begin(), weapon.end());
}

}  // namespace

std::optional<std::array<std::int64_t, 3>> weaponCondition(const UserBuild& build, std::size_t slot) {
  const UserWeaponData& weapon = build.weapon(slot);
  if (weapon.gearId > 0) {
    const DataTDRow* row = Cache::getTableRowByIDSafely("weapons", weapon.gearId);
    if (row == nullptr) return std::nullopt;
    // Real weapons: a leading 0, then the id and the table's weapon type.
    return std::array<std::int64_t, 3>{0, weapon.gearId, WeaponRow::weaponType(*row)};
  }
  // Neither a weapon nor a template (gear id −1): no condition.
  if (weapon.gearId != -1) return std::nullopt;
  std::array<std::int64_t, 3> sizes{};
  for (std::size_t i = 0; i < 3 && i < weapon.slots.size(); ++i) sizes[i] = weapon.slots[i];
  // A slot layout that slotKey cannot key rejects the template.
  const std::optional<std::int64_t> key = slotKey(sizes);
  if (!key) return std::nullopt;
  const std::vector<std::int64_t> layouts = slotLayoutKeys();
  const auto at = std::find(layouts.begin(), layouts.end(), *key);
  if (at == layouts.end()) return std::nullopt;
  // The layout index is the key's position in slotLayoutKeys.
  return std::array<std::int64_t, 3>{1, weapon.weaponType, at - layouts.begin()};
}

SimulatorPreset searchFromBuild(const UserBuild& build, bool useMainWeapon, const SimulatorPreset& current) {
  SimulatorPreset preset;
  preset.sex = current.sex.clone();
  // Without a weapon condition, the fresh preset keeps its default weapon.
  if (const auto weapon = weaponCondition(build, weaponSlot(useMainWeapon))) setWeapon(preset, *weapon);
  preset.skill.clear();
  // The summary takes shared ownership, so the build is copied into it.
  const UserBuildSummary summary(std::make_shared<const UserBuild>(build), useMainWeapon);
  for (const SkillSourceData& skill : summary.skills) {
    // Skills whose summed level activates nothing get 0 and are left out.
    const std::int64_t level = SkillRow::getActivateSkillLevel(*skill.skill, skill.level);
    if (level > 0) preset.skill.push_back(std::make_shared<SkillCondition>(skill.skillId(), level));
  }
  return preset;
}

void lockGearsInSearch(SimulatorPreset& preset, const UserBuild& build, bool useMainWeapon) {
  const std::size_t slot = weaponSlot(useMainWeapon);
  if (build.weapon(slot).gearId > 0) {
    if (const auto weapon = weaponCondition(build, slot)) setWeapon(preset, *weapon);
  }
  std::vector<std::int64_t>& locks = preset.lockGear.get();
  // Grown to seven entries filled with 0, never shrunk; a longer list keeps its extra entries.
  if (locks.size() < 7) locks.resize(7, 0);
  for (std::size_t i = 0; i < 5; ++i) {
    // Empty armour and templates (id 0 or below) leave their lock as it was.
    if (build.armor(i).gearId > 0) locks[i] = build.armor(i).gearId;
  }
  const UserTalismanData& talisman = build.talisman();
  if (talisman.custom) {
    // A custom talisman locks as minus its id: id 5 becomes −5.
    locks[5] = -talisman.gearId;
  } else if (talisman.gearId != -1) {
    // Any id other than a template's, including an empty slot's, is written as it is.
    locks[5] = talisman.gearId;
  }
}

}  // namespace edit_build
