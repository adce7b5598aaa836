/*
 * Serializes a talisman record to and from ordered JSON and builds its display label. fromJson
 * rejects a non-object and reads the same keys toJson writes, so the two round-trip, and toString
 * dumps the toJson result.
 */
#include "base/buildsim/records/talisman_data.h"

#include "base/sdk/core/json_io.h"

using json_io::Json;

std::string TalismanData::name(const IdMap<std::string>& names) const {
  std::string out = "护石[";
  for (const auto& skill : skills) {
    auto it = names.find(skill.skillId);
    if (it != names.end()) out += it->second;
    // The separator is written even when the skill has no name, so every skill keeps the same "
    // level " shape.
    out += ' ';
    out += std::to_string(skill.level);
    out += ' ';
  }
  out += "]";
  return out;
}

Json TalismanData::toJson() const {
  Json out = Json::object();
  out["id"] = id;
  out["skills"] = json_io::fromList(skills, [](const SkillCondition& s) { return s.toJson(); });
  out["slots"] = slots;
  out["slotType"] = slotType;
  out["rarity"] = rarity;
  return out;
}

TalismanData TalismanData::fromJson(const Json& json) {
  using namespace json_io;
  requireObject(json, "TalismanData");
  TalismanData out;
  out.id = readInt(json, "id");
  out.skills = toList<SkillCondition>(required(json, "skills"), "skills", SkillCondition::fromJson);
  out.slots = readIntArray<3>(json, "slots");
  out.slotType = readIntArray<3>(json, "slotType");
  out.rarity = readInt(json, "rarity");
  return out;
}

std::string TalismanData::toString() const {
  return toJson().dump();
}
