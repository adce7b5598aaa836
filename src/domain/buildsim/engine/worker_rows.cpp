/*
 * JSON conversion for the five reduced table rows. Each toJson writes one object whose keys are
 * the member names. Each fromJson checks for an object and reads every one of those keys back with
 * the matching json_io reader: readInt for integers, readReal for skillSv, readIntList for slots.
 * The skill lists of weapon, armour and amulet rows go through the two helpers below, and toString
 * gives a row's compact JSON text.
 */
#include "domain/buildsim/engine/worker_rows.h"

#include "base/sdk/core/json_io.h"

using json_io::Json;

namespace {

// Writes a skill list in order, each entry through SkillCondition::toJson. Empty entries are
// written like any other, so the list keeps its length.
Json skillsJson(const std::vector<SkillCondition>& skills) {
  return json_io::fromList(skills, [](const SkillCondition& s) { return s.toJson(); });
}

// Fetches "skills" with required and reads each entry back with SkillCondition::fromJson.
std::vector<SkillCondition> readSkills(const Json& json) {
  return json_io::toList<SkillCondition>(json_io::required(json, "skills"), "skills",
                                         SkillCondition::fromJson);
}

}  // namespace

Json WorkerSkillRow::toJson() const {
  Json out = Json::object();
  out["id"] = id;
  out["maxLevel"] = maxLevel;
  out["skillSv"] = skillSv;
  return out;
}

WorkerSkillRow WorkerSkillRow::fromJson(const Json& json) {
  using namespace json_io;
  requireObject(json, "WorkerSkillRow");
  WorkerSkillRow out;
  out.id = readInt(json, "id");
  out.maxLevel = readInt(json, "maxLevel");
  out.skillSv = readReal(json, "skillSv");
  return out;
}

Json WorkerDecorRow::toJson() const {
  Json out = Json::object();
  out["id"] = id;
  out["rarity"] = rarity;
  out["size"] = size;
  out["skillId1"] = skillId1;
  // The two skills are written as four flat keys rather than as a list.
  out["skillLevel1"] = skillLevel1;
  out["skillId2"] = skillId2;
  out["skillLevel2"] = skillLevel2;
  return out;
}

WorkerDecorRow WorkerDecorRow::fromJson(const Json& json) {
  using namespace json_io;
  requireObject(json, "WorkerDecorRow");
  WorkerDecorRow out;
  out.id = readInt(json, "id");
  out.rarity = readInt(json, "rarity");
  out.size = readInt(json, "size");
  out.skillId1 = readInt(json, "skillId1");
  out.skillLevel1 = readInt(json, "skillLevel1");
  out.skillId2 = readInt(json, "skillId2");
  out.skillLevel2 = readInt(json, "skillLevel2");
  return out;
}

Json WorkerWeaponRow::toJson() const {
  Json out = Json::object();
  out["id"] = id;
  out["weaponType"] = weaponType;
  out["rarity"] = rarity;
  out["initdef"] = initdef;
  out["slots"] = slots;
  out["skills"] = skillsJson(skills);
  return out;
}

WorkerWeaponRow WorkerWeaponRow::fromJson(const Json& json) {
  using namespace json_io;
  requireObject(json, "WorkerWeaponRow");
  WorkerWeaponRow out;
  out.id = readInt(json, "id");
  out.weaponType = readInt(json, "weaponType");
  out.rarity = readInt(json, "rarity");
  out.initdef = readInt(json, "initdef");
  out.slots = readIntList(json, "slots");
  out.skills = readSkills(json);
  return out;
}

// dump() with no indent gives the text on one line.
std::string WorkerWeaponRow::toString() const {
  return toJson().dump();
}

Json WorkerArmorRow::toJson() const {
  Json out = Json::object();
  out["id"] = id;
  out["part"] = part;
  out["rarity"] = rarity;
  out["initdef"] = initdef;
  // resists is a fixed five-entry array and is written as a JSON array of five integers.
  out["resists"] = resists;
  out["slots"] = slots;
  out["skills"] = skillsJson(skills);
  return out;
}

WorkerArmorRow WorkerArmorRow::fromJson(const Json& json) {
  using namespace json_io;
  requireObject(json, "WorkerArmorRow");
  WorkerArmorRow out;
  out.id = readInt(json, "id");
  out.part = readInt(json, "part");
  out.rarity = readInt(json, "rarity");
  out.initdef = readInt(json, "initdef");
  // readIntArray<5> fills the fixed five-entry resists array.
  out.resists = readIntArray<5>(json, "resists");
  out.slots = readIntList(json, "slots");
  out.skills = readSkills(json);
  return out;
}

std::string WorkerArmorRow::toString() const {
  return toJson().dump();
}

Json WorkerAmuletRow::toJson() const {
  Json out = Json::object();
  out["id"] = id;
  out["rarity"] = rarity;
  out["skills"] = skillsJson(skills);
  return out;
}

WorkerAmuletRow WorkerAmuletRow::fromJson(const Json& json) {
  using namespace json_io;
  requireObject(json, "WorkerAmuletRow");
  WorkerAmuletRow out;
  out.id = readInt(json, "id");
  out.rarity = readInt(json, "rarity");
  out.skills = readSkills(json);
  return out;
}

std::string WorkerAmuletRow::toString() const {
  return toJson().dump();
}
