/*
 * Resets, deep-copies, serialises and prints the conditions of one search run. toJson and fromJson
 * mirror each other key for key, so copy() round-trips through them and every list comes back new.
 * A null skill pointer is written as a default SkillCondition and printed as "null", while
 * fromJson always makes non-null ones. sexConditions is the one field that reset keeps and
 * toString leaves out.
 */
#include "base/buildsim/records/condition_data.h"

#include "base/buildsim/records/text_form.h"
#include "base/sdk/core/json_io.h"

using json_io::Json;

void ConditionData::reset() {
  // Saved before the whole object is replaced by a default one, then put back, so the sex
  // condition survives the reset.
  SharedList<std::int64_t> sex = sexConditions;
  *this = ConditionData();
  sexConditions = sex;
}

ConditionData ConditionData::copy() const {
  // Through the JSON form, as the workers see it: lists and skill objects all new.
  return fromJson(toJson());
}

Json ConditionData::toJson() const {
  Json out = Json::object();
  out["gemConditions"] = gemConditions.get();
  out["weaponCondition"] = weaponCondition.get();
  out["skillConditions"] = json_io::fromList(skillConditions, [](const SkillConditionPtr& s) {
    // A null entry still yields an object, that of a default SkillCondition, so the array keeps
    // one element per vector entry and fromJson can read each back.
    return s ? s->toJson() : SkillCondition().toJson();
  });
  out["excludedArmorConditions"] = excludedArmorConditions.get();
  out["excludedCharmConditions"] = excludedCharmConditions.get();
  out["excludedWeaponConditions"] = excludedWeaponConditions.get();
  out["lockedGearConditions"] = lockedGearConditions.get();
  out["hunterRankConditions"] = hunterRankConditions.get();
  out["maxResultConditions"] = maxResultConditions;
  out["emptySlotsConditions"] = emptySlotsConditions.get();
  out["sexConditions"] = sexConditions.get();
  return out;
}

ConditionData ConditionData::fromJson(const Json& json) {
  using namespace json_io;
  requireObject(json, "ConditionData");
  ConditionData out;
  out.gemConditions = SharedList(readIntList(json, "gemConditions"));
  out.weaponCondition = SharedList(readIntList(json, "weaponCondition"));
  out.skillConditions = toList<SkillConditionPtr>(
      required(json, "skillConditions"), "skillConditions",
      [](const Json& v) { return std::make_shared<SkillCondition>(SkillCondition::fromJson(v)); });
  out.excludedArmorConditions = SharedList(readIntList(json, "excludedArmorConditions"));
  out.excludedCharmConditions = SharedList(readIntList(json, "excludedCharmConditions"));
  out.excludedWeaponConditions = SharedList(readIntList(json, "excludedWeaponConditions"));
  out.lockedGearConditions = SharedList(readIntList(json, "lockedGearConditions"));
  out.hunterRankConditions = SharedList(readIntList(json, "hunterRankConditions"));
  out.maxResultConditions = readInt(json, "maxResultConditions");
  out.emptySlotsConditions = SharedList(readIntList(json, "emptySlotsConditions"));
  out.sexConditions = SharedList(readIntList(json, "sexConditions"));
  return out;
}

std::string ConditionData::toString() const {
  std::vector<std::string> skills;
  for (const auto& s : skillConditions) skills.push_back(s ? s->toString() : "null");
  const std::string next = "\n    ";
  std::string out;
  // Each list is rendered by text_form::list; the fields are joined by a newline and four spaces,
  // and the string also ends with that separator.
  out += "gemConditions " + text_form::list(*gemConditions);
  out += next + "weaponCondition " + text_form::list(*weaponCondition);
  out += next + "skillConditions " + text_form::list(skills);
  out += next + "excludedArmorConditions " + text_form::list(*excludedArmorConditions);
  out += next + "excludedCharmConditions " + text_form::list(*excludedCharmConditions);
  out += next + "excludedWeaponConditions " + text_form::list(*excludedWeaponConditions);
  out += next + "lockedGearConditions " + text_form::list(*lockedGearConditions);
  out += next + "hunterRankConditions " + text_form::list(*hunterRankConditions);
  out += next + "maxResultConditions " + std::to_string(maxResultConditions);
  out += next + "emptySlotsConditions " + text_form::list(*emptySlotsConditions);
  out += next;
  return out;
}
