#include "domain/buildsim/workers/sync_params.h"

#include <nlohmann/json.hpp>

#include "base/sdk/core/decode_error.h"
#include "base/sdk/core/json_io.h"

namespace {

json_io::Json parsePayload(std::string_view text) {
  json_io::Json json = json_io::parse(text);
  if (!json.is_object()) throw DecodeError("payload is not a JSON object");
  return json;
}

}  // namespace

std::string SyncProgressParam::toJsonText() const {
  return nlohmann::json{{"total", total}, {"left", left}}.dump();
}

SyncProgressParam SyncProgressParam::fromJsonText(std::string_view text) {
  const json_io::Json json = parsePayload(text);
  // Numbers are range-checked before they become integers (1e300 is a valid JSON number), and a
  // report whose counts cannot be a worker's is refused, so that total − left stays defined.
  const SyncProgressParam param{json_io::readIntOr(json, "total", 0), json_io::readIntOr(json, "left", 0)};
  if (param.total < 0 || param.left < 0 || param.left > param.total) {
    throw DecodeError("progress counts out of range");
  }
  return param;
}

std::string SyncExtraSkillsParam::toJsonText() const {
  return nlohmann::json{{"extraSkills", extraSkills}}.dump();
}

SyncExtraSkillsParam SyncExtraSkillsParam::fromJsonText(std::string_view text) {
  const json_io::Json json = parsePayload(text);
  SyncExtraSkillsParam param;
  if (const auto it = json.find("extraSkills"); it != json.end() && it->is_array()) {
    param.extraSkills = json_io::toIntList(*it, "extraSkills");
  }
  return param;
}
