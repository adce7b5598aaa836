/*
 * Implements the extra-skill page's list logic over encoded entries, decoding each with keyOf,
 * levelOf, isSlot and slotKind. entries joins the activated and found lists and then removes
 * marked skill entries. continueActivated merges a selection and drops canceled entries.
 * applyActivated passes the codes to applyAll, which sends spare-slot codes to the empty-slot
 * counts and skill codes to the skill conditions, editing both lists in place.
 */
#include "base/buildsim/records/extra_skill_list.h"

#include <algorithm>
#include <array>

#include "base/buildsim/records/extra_skill_code.h"

namespace extra_skill {

namespace {

// Only the first equal element goes; later duplicates stay, and an absent code changes nothing.
void removeFirst(std::vector<std::int64_t>& list, std::int64_t code) {
  const auto it = std::find(list.begin(), list.end(), code);
  if (it != list.end()) list.erase(it);
}

// Sets element `index` of a count list, growing a short list (lists read from outside may be).
void setCount(std::vector<std::int64_t>& counts, std::size_t index, std::int64_t value) {
  // Example: index 5 on a list of three grows it to six, the new cells zero, before the write.
  if (counts.size() <= index) counts.resize(index + 1, 0);
  counts[index] = value;
}

void applySkill(std::vector<SkillConditionPtr>& skills, std::int64_t skillId, std::int64_t level) {
  // Null entries are skipped; a found condition is changed through its pointer, so every holder of
  // that shared object sees the new level.
  const auto it = std::find_if(skills.begin(), skills.end(),
                               [&](const SkillConditionPtr& c) { return c && c->skillId == skillId; });
  if (it != skills.end()) {
    (*it)->level = level;
  } else {
    skills.push_back(std::make_shared<SkillCondition>(skillId, level));
  }
}

void applyAll(std::vector<SkillConditionPtr>& skills, std::vector<std::int64_t>& emptySlots,
              const std::vector<std::int64_t>& activated) {
  for (const std::int64_t code : activated) {
    if (isSlot(code)) {
      const std::int64_t k = slotKind(code);
      // A k outside 1-8 is ignored. Example: -297 has key -3, so k is 3, and it sets element 2 to
      // count 3.
      if (k >= 1 && k <= 8) setCount(emptySlots, static_cast<std::size_t>(k - 1), levelOf(code));
    } else {
      applySkill(skills, keyOf(code), levelOf(code));
    }
  }
}

}  // namespace

std::vector<std::int64_t> entries(const std::vector<std::int64_t>& activated,
                                  const std::vector<std::int64_t>& found, bool hideSlotSkills,
                                  const SkillFacts& facts) {
  std::vector<std::int64_t> list = activated;
  list.insert(list.end(), found.begin(), found.end());
  std::vector<std::int64_t> marks;
  // Series and group skills show only at the levels where they activate.
  for (const std::int64_t code : list) {
    if (isSlot(code)) continue;
    const std::int64_t skill = keyOf(code);
    const std::int64_t category = facts.category ? facts.category(skill) : -1;
    if ((category == 1 || category == 2) && facts.activateLevel &&
        facts.activateLevel(skill, levelOf(code)) != levelOf(code))
      marks.push_back(code);
  }
  if (hideSlotSkills && facts.bestDecorLevel) {
    // Indexed by k, 1-8; only cells 1-3 are read below.
    std::array<std::int64_t, 9> spare{};
    for (const std::int64_t code : list) {
      if (isSlot(code)) {
        const std::int64_t k = slotKind(code);
        if (k >= 1 && k <= 8) ++spare[static_cast<std::size_t>(k)];
        continue;
      }
      for (int k = 1; k <= 3; ++k) {
        const std::int64_t n = spare[static_cast<std::size_t>(k)];
        // Example: after two size-1 spare slots and a best level of 1, a level-2 entry is marked,
        // since 2 ≤ 2 × 1. A code marked several times removes that many occurrences.
        if (n > 0 && levelOf(code) <= n * facts.bestDecorLevel(keyOf(code), k)) marks.push_back(code);
      }
    }
  }
  for (const std::int64_t code : marks) removeFirst(list, code);
  return list;
}

std::vector<std::int64_t> continueActivated(const std::vector<std::int64_t>& activated,
                                            std::int64_t selection,
                                            const std::vector<std::int64_t>& canceled) {
  std::vector<std::int64_t> next = activated;
  if (selection != 0) {
    const std::int64_t key = keyOf(selection);
    bool sameKey = false;
    for (auto it = next.begin(); it != next.end(); ++it) {
      if (keyOf(*it) != key) continue;
      sameKey = true;
      // Entries of the key at the same or a higher level are passed over. The first lower one is
      // replaced, and the loop must stop at once because erase invalidates the iterator.
      if (levelOf(*it) < levelOf(selection)) {
        next.erase(it);
        next.push_back(selection);
        break;
      }
    }
    if (!sameKey) next.push_back(selection);
  }
  for (const std::int64_t code : canceled) removeFirst(next, code);
  return next;
}

void applyActivated(ConditionData& conditions, const std::vector<std::int64_t>& activated) {
  applyAll(conditions.skillConditions, *conditions.emptySlotsConditions, activated);
}

void applyActivated(SimulatorPreset& preset, const std::vector<std::int64_t>& activated) {
  applyAll(preset.skill, *preset.emptyslot, activated);
}

}  // namespace extra_skill
