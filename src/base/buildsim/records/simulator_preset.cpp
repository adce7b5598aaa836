/*
 * Moves the user's search conditions between the preset, its stored JSON text and the search's
 * ConditionData. toJson and toJsonText write the form that fromJson reads. fromStoredText wraps
 * fromJson with length checks and falls back to the default preset. getNeedSp and toConditionData
 * turn a preset into what the search consumes, passing lists on by handle rather than by copy.
 */
#include "base/buildsim/records/simulator_preset.h"

#include <algorithm>

#include "base/buildsim/records/search_log.h"
#include "base/sdk/core/json_io.h"

using json_io::Json;

Json SimulatorPreset::toJson() const {
  // Null skill entries are skipped. Sorting a copy of the pairs by id makes the stored text
  // independent of the order in which skills were added, and stable_sort keeps repeats of one id
  // in list order.
  std::vector<std::pair<std::int64_t, std::int64_t>> pairs;
  for (const auto& s : skill) {
    if (s) pairs.emplace_back(s->skillId, s->level);
  }
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  Json skills = Json::array();
  for (const auto& [id, level] : pairs) skills.push_back(Json::array({id, level}));

  Json out = Json::object();
  out["skill"] = std::move(skills);
  // get() writes the contents of each shared list; the keys set here fix the member order of the
  // stored text.
  out["weapon"] = weapon.get();
  out["excludeArmor"] = excludeArmor.get();
  out["excludeTalisman"] = excludeTalisman.get();
  out["excludeWeapon"] = excludeWeapon.get();
  out["lockGear"] = lockGear.get();
  out["decor"] = decor.get();
  out["emptyslot"] = emptyslot.get();
  out["sex"] = sex.get();
  out["hr"] = hr.get();
  out["max"] = max;
  return out;
}

std::string SimulatorPreset::toJsonText() const {
  return toJson().dump();
}

SimulatorPreset SimulatorPreset::fromJson(const Json& json) {
  using namespace json_io;
  requireObject(json, "SimulatorPreset");
  SimulatorPreset out;
  for (const auto& pair : requireArray(required(json, "skill"), "skill")) {
    requireArray(pair, "skill");
    if (pair.size() < 2) fail("skill", "an entry has fewer than two numbers");
    // Numbers after the second in a pair are ignored; each pair becomes a new SkillCondition
    // object.
    out.skill.push_back(std::make_shared<SkillCondition>(toInt(pair[0], "skill"), toInt(pair[1], "skill")));
  }
  out.weapon = SharedList(readIntList(json, "weapon"));
  out.excludeArmor = SharedList(readIntList(json, "excludeArmor"));
  out.excludeTalisman = SharedList(readIntList(json, "excludeTalisman"));
  out.lockGear = SharedList(readIntList(json, "lockGear"));
  out.decor = SharedList(readIntList(json, "decor"));
  out.emptyslot = SharedList(readIntList(json, "emptyslot"));
  out.sex = SharedList(readIntList(json, "sex"));
  // "excludeWeapon" and "hr" may be missing; the preset's own defaults then stay, an empty list
  // and {0, 1, 2}.
  if (const Json* v = optional(json, "excludeWeapon"))
    out.excludeWeapon = SharedList(toIntList(*v, "excludeWeapon"));
  while (out.emptyslot.size() < 8) out.emptyslot.push_back(0);
  if (const Json* v = optional(json, "hr")) out.hr = SharedList(toIntList(*v, "hr"));
  // A missing "max" gives 100, the same as the field default.
  out.max = readIntOr(json, "max", 100);
  return out;
}

namespace {

// The search cards index these lists by position, so a stored list of another length is as
// unreadable as broken text.
void requireLengths(const SimulatorPreset& p) {
  const auto check = [](const SharedList<std::int64_t>& list, std::size_t least, std::size_t most,
                        const char* key) {
    // For example, an hr list of four entries throws "\"hr\" has 4 entries", which fromStoredText
    // handles like any other decode failure.
    if (list.size() < least || list.size() > most) {
      throw DecodeError(std::string("\"") + key + "\" has " + std::to_string(list.size()) + " entries");
    }
  };
  check(p.weapon, 3, 3, "weapon");
  check(p.lockGear, 7, 7, "lockGear");
  check(p.decor, 3, 3, "decor");
  check(p.emptyslot, 8, 8, "emptyslot");
  check(p.sex, 1, 1, "sex");
  check(p.hr, 1, 3, "hr");
}

}  // namespace

// Length errors fall back to defaults just as text errors do, because requireLengths throws
// DecodeError, the one exception type caught here.
SimulatorPreset SimulatorPreset::fromStoredText(std::string_view text, bool* decoded) {
  try {
    SimulatorPreset out = fromJson(json_io::parse(text));
    requireLengths(out);
    if (decoded) *decoded = true;
    return out;
  } catch (const DecodeError& e) {
    searchLog().warning(std::string("unreadable stored search conditions, using defaults: ") + e.what());
    if (decoded) *decoded = false;
    return SimulatorPreset();
  }
}

IdMap<std::int64_t> SimulatorPreset::getNeedSp() const {
  IdMap<std::int64_t> out;
  for (const auto& s : skill) {
    if (s) out.insert_or_assign(s->skillId, s->level);
  }
  // Free-slot cells 1..8 become keys -1..-8; for example, emptyslot {0, 2, 0, ...} maps -2 to 2. A
  // missing cell reads as 0 through at's fallback.
  for (std::int64_t j = 0; j < 8; ++j) out.insert_or_assign(-(j + 1), emptyslot.at(j));
  return out;
}

ConditionData SimulatorPreset::toConditionData() const {
  ConditionData out;
  out.skillConditions = skill;
  out.weaponCondition = weapon;
  out.excludedArmorConditions = excludeArmor;
  out.excludedCharmConditions = excludeTalisman;
  out.excludedWeaponConditions = excludeWeapon;
  out.lockedGearConditions = lockGear;
  out.sexConditions = sex;
  out.gemConditions = decor;
  out.hunterRankConditions = hr;
  out.emptySlotsConditions = emptyslot;
  out.maxResultConditions = max;
  return out;
}
