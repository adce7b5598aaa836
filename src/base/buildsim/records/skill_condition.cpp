/*
 * Converts a SkillCondition to JSON, back from JSON, and to a log line. fromJson requires skillId,
 * takes a missing level as 0 (which forbids the skill in a search), and reads methods as an
 * integer list.
 */
#include "base/buildsim/records/skill_condition.h"

#include "base/buildsim/records/text_form.h"
#include "base/sdk/core/json_io.h"

using json_io::Json;

Json SkillCondition::toJson() const {
  Json out = Json::object();
  out["skillId"] = skillId;
  out["level"] = level;
  out["methods"] = methods;
  return out;
}

SkillCondition SkillCondition::fromJson(const Json& json) {
  json_io::requireObject(json, "SkillCondition");
  SkillCondition out;
  out.skillId = json_io::readInt(json, "skillId");
  out.level = json_io::readIntOr(json, "level", 0);
  out.methods = json_io::readIntList(json, "methods");
  return out;
}

std::string SkillCondition::toString() const {
  return std::to_string(skillId) + " " + std::to_string(level) + ", " + text_form::list(methods);
}
