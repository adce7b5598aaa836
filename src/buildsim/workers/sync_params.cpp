/*
 * Writes the progress and extra-skill sync payloads as JSON text and reads them back. Reading goes
 * through a bounded parse and rejects anything but an object with DecodeError. Absent keys read as
 * 0 or an empty list.
 */
#include "buildsim/workers/sync_params.h"

#include <nlohmann/json.hpp>

#include "sdk/core/bounded_json.h"
#include "sdk/core/decode_error.h"

namespace {

nlohmann::json parsePayload(std::string_view text) {
  nlohmann::json json = bounded_json::parse(text);
  if (!json.is_object()) throw DecodeError("payload is not a JSON object");
  return json;
}

}  // namespace

std::string SyncProgressParam::toJsonText() const {
  return nlohmann::json{{"total", total}, {"left", left}}.dump();
}

SyncProgressParam SyncProgressParam::fromJsonText(std::string_view text) {
  const nlohmann::json json = parsePayload(text);
  // A key that is present but not convertible to a number makes json.value throw instead of
  // defaulting.
  return {json.value("total", std::int64_t{0}), json.value("left", std::int64_t{0})};
}

std::string SyncExtraSkillsParam::toJsonText() const {
  return nlohmann::json{{"extraSkills", extraSkills}}.dump();
}

SyncExtraSkillsParam SyncExtraSkillsParam::fromJsonText(std::string_view text) {
  const nlohmann::json json = parsePayload(text);
  SyncExtraSkillsParam param;
  // A non-array value leaves the list empty, while non-integer elements throw from get.
  if (const auto it = json.find("extraSkills"); it != json.end() && it->is_array()) {
    param.extraSkills = it->get<std::vector<std::int64_t>>();
  }
  return param;
}
