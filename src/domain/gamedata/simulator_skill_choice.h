// What choosing a wanted skill does to the saved search conditions: the skill chooser's choose
// action, which the wanted-skills card also uses for its level lines.
#pragma once

#include <cstdint>
#include <optional>

class SimulatorPreset;

namespace simulator_skill_choice {

// Removes the skill's condition; when `ticked`, appends a new one at the end: its level is the
// skill's level row number `pips` shows (0 pips: level 0, the skill excluded), or without `pips`
// the skill's highest level. A skill the tables do not hold is only removed. The caller saves the
// preset (SimulatorPreset::applyChanges, defined above this layer).
void choose(SimulatorPreset& preset, std::int64_t skillId, bool ticked,
            std::optional<std::int64_t> pips = std::nullopt);

}  // namespace simulator_skill_choice
