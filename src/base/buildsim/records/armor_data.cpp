/*
 * Converts an armour record to and from a JSON object whose keys are the member names. fromJson
 * reads back every key that toJson writes, and the skill list goes element by element through
 * SkillCondition's own JSON form in both directions.
 */
#include "base/buildsim/records/armor_data.h"

#include "base/sdk/core/json_io.h"

using json_io::Json;

Json ArmorData::toJson() const {
  Json out = Json::object();
  out["id"] = id;
  out["armorId"] = armorId;
  out["def"] = def;
  out["skills"] = json_io::fromList(skills, [](const SkillCondition& s) { return s.toJson(); });
  out["slots"] = slots;
  out["resists"] = resists;
  return out;
}

ArmorData ArmorData::fromJson(const Json& json) {
  using namespace json_io;
  requireObject(json, "ArmorData");
  ArmorData out;
  out.id = readInt(json, "id");
  out.armorId = readInt(json, "armorId");
  out.def = readInt(json, "def");
  out.skills = toList<SkillCondition>(required(json, "skills"), "skills", SkillCondition::fromJson);
  out.slots = readIntArray<3>(json, "slots");
  out.resists = readIntArray<5>(json, "resists");
  return out;
}
