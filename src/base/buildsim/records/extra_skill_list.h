// What the extra-skill page does with the codes of the extra-skill search (extra_skill_code.h),
// without the page: the list of entries it shows, what Continue takes into the search, and what
// Update conditions writes into the saved conditions.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/buildsim/records/condition_data.h"
#include "base/buildsim/records/simulator_preset.h"

namespace extra_skill {

// What the entry list needs to know of a skill; the page reads it from the game data.
struct SkillFacts {
  // The skill's category (0 equipment, 1 series, 2 group, 3 weapon-only); −1 when unknown.
  std::function<std::int64_t(std::int64_t skillId)> category;
  // The level the skill shows for that many points: the highest level row they reach, 0 below
  // the first.
  std::function<std::int64_t(std::int64_t skillId, std::int64_t points)> activateLevel;
  // The highest level of the skill one ordinary decoration of slot size 1–3 gives (either skill
  // of a two-skill decoration counting); 0 when none does.
  std::function<std::int64_t(std::int64_t skillId, int size)> bestDecorLevel;
};

// The entries shown: `activated` followed by `found`, less
// - skill entries of category 1 or 2 at a level where the skill does not activate, and
// - with `hideSlotSkills`, skill entries that spare armour-type slots already give: walking the
//   list in order, each spare-slot entry of size k adds one to n[k]; a skill entry of level L is
//   marked once for each k in 1–3 with n[k] > 0 and L ≤ n[k] × bestDecorLevel(k). Only the
//   spare-slot entries before a skill entry count for it.
// Each mark removes the first entry equal to its code; spare-slot entries are never removed.
std::vector<std::int64_t> entries(const std::vector<std::int64_t>& activated,
                                  const std::vector<std::int64_t>& found, bool hideSlotSkills,
                                  const SkillFacts& facts);

// The activated entries after Continue: `selection` (0 = none) taken in — it replaces the first
// entry of its key with a lower level and goes to the end, is left out when its key is there at
// the same or a higher level, and is appended when its key is not there — then the first
// occurrence of each entry of `canceled` removed.
std::vector<std::int64_t> continueActivated(const std::vector<std::int64_t>& activated,
                                            std::int64_t selection,
                                            const std::vector<std::int64_t>& canceled);

// Writes the activated entries, in order: a spare-slot entry sets element k − 1 of the empty-slot
// counts to its count; a skill entry sets the level of the first condition of its skill, or
// appends a new condition (no methods).
void applyActivated(ConditionData& conditions, const std::vector<std::int64_t>& activated);
void applyActivated(SimulatorPreset& preset, const std::vector<std::int64_t>& activated);

}  // namespace extra_skill
