// The user's saved search conditions. The search cards edit the fields in place; the stored
// form is one JSON text (see toJsonText), kept in the settings store by applyChanges.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "base/buildsim/records/condition_data.h"
#include "base/buildsim/records/id_map.h"
#include "base/buildsim/records/skill_condition.h"

class SimulatorPreset {
 public:
  std::vector<SkillConditionPtr> skill;
  SharedList<std::int64_t> weapon{0, 0, 0};
  SharedList<std::int64_t> excludeArmor;
  SharedList<std::int64_t> excludeTalisman;
  SharedList<std::int64_t> excludeWeapon;
  // Position 6 exists but the search reads the weapon lock from `weapon`.
  SharedList<std::int64_t> lockGear{0, 0, 0, 0, 0, 0, 0};
  SharedList<std::int64_t> decor{0, 1, 0};
  SharedList<std::int64_t> emptyslot{0, 0, 0, 0, 0, 0, 0, 0};
  SharedList<std::int64_t> sex{0};
  SharedList<std::int64_t> hr{0, 1, 2};
  std::int64_t max = 100;

  // The stored form; "skill" pairs are sorted by skill id, this preset's list keeps its order.
  nlohmann::ordered_json toJson() const;
  std::string toJsonText() const;
  static SimulatorPreset fromJson(const nlohmann::ordered_json& json);
  // Reads a stored text. Text that does not decode, or a list of another length than the cards
  // edit (weapon 3, lockGear 7, decor 3, emptyslot 8 after padding, sex 1, hr 1 to 3), gives the
  // default preset and one WARNING, so start-up always completes.
  static SimulatorPreset fromStoredText(std::string_view text, bool* decoded = nullptr);
  // Writes the stored form under "app_preset_conditions" of the settings registry; called after
  // every edit. Defined by the summaries (summaries/search_records_data.cpp), over the settings registry.
  void applyChanges() const;

  // Checks and changes nothing; kept as the hook the user data calls after every load.
  void validate() const {}

  // Skill id -> wanted level (preset order, a repeated id keeps its first position and takes the
  // later level), then -1..-8 -> the wanted free slots of cells 1..8.
  IdMap<std::int64_t> getNeedSp() const;

  // A new skill list holding the same skill objects; every other list is shared with this preset.
  ConditionData toConditionData() const;
};
