// The two ways the build editor hands a build to the build search, as plain functions of the
// build, the shown weapon and the saved search conditions: "search from this build" makes new
// conditions of the build's skills and weapon, "lock gears in search" fixes its gear in the
// current ones.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "base/buildsim/records/simulator_preset.h"

class UserBuild;

namespace edit_build {

// Fresh conditions: every default, the sex copied from `current`, the shown weapon (a weapon by
// id, or a template by type and slot layout) and, for each skill of the build's summary in its
// order, the highest level the build activates when that is above 0.
SimulatorPreset searchFromBuild(const UserBuild& build, bool useMainWeapon, const SimulatorPreset& current);

// Fixes the build's gear in `preset`, in place: the shown weapon when it is a weapon, each armour
// piece, and the talisman (a user's own as minus its id, a catalogue one by id, an empty slot as
// 0, which clears the lock). Templates leave their lock as it was: a template talisman has no id
// to lock (its −1 would name the user's talisman 1).
void lockGearsInSearch(SimulatorPreset& preset, const UserBuild& build, bool useMainWeapon);

// The weapon condition of a weapon slot: [0, id, type] for a weapon, [1, type, layout index] for
// a template whose layout is one of the 20 the search knows; none for an empty slot, a template
// of another layout (a size-4 slot) and a weapon the tables lack.
std::optional<std::array<std::int64_t, 3>> weaponCondition(const UserBuild& build, std::size_t slot);

}  // namespace edit_build
