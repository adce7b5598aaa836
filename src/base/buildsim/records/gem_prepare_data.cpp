/*
 * Converts a decoration record to JSON, back from JSON, and to a log line. toJson writes the same
 * eight keys that fromJson reads, so a record survives a round trip with its negative template ids
 * and decorType intact.
 */
#include "base/buildsim/records/gem_prepare_data.h"

#include "base/buildsim/records/text_form.h"
#include "base/sdk/core/json_io.h"

using json_io::Json;

Json GemPrepareData::toJson() const {
  Json out = Json::object();
  out["gemId"] = gemId;
  out["gemSize"] = gemSize;
  out["skillId1"] = skillId1;
  out["skillLevel1"] = skillLevel1;
  out["skillId2"] = skillId2;
  out["skillLevel2"] = skillLevel2;
  out["decorType"] = decorType;
  // A record without a name is written as JSON null rather than left out, so every record carries
  // the same eight keys.
  out["name"] = name ? Json(*name) : Json(nullptr);
  return out;
}

GemPrepareData GemPrepareData::fromJson(const Json& json) {
  using namespace json_io;
  requireObject(json, "GemPrepareData");
  GemPrepareData out;
  out.gemId = readInt(json, "gemId");
  out.gemSize = readInt(json, "gemSize");
  out.skillId1 = readInt(json, "skillId1");
  out.skillLevel1 = readInt(json, "skillLevel1");
  out.skillId2 = readInt(json, "skillId2");
  out.skillLevel2 = readInt(json, "skillLevel2");
  out.decorType = readInt(json, "decorType");
  out.name = readOptionalText(json, "name");
  return out;
}

// For example, a one-skill size-2 decoration with id 7 and level 1 prints as "<name> (7) S2L1L0",
// where the final 0 is the empty second skill.
std::string GemPrepareData::toString() const {
  return text_form::text(name) + " (" + std::to_string(gemId) + ") S" + std::to_string(gemSize) + "L" +
         std::to_string(skillLevel1) + "L" + std::to_string(skillLevel2);
}
