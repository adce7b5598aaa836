#include "base/sdk/data/response_fetch_data_files.h"

#include "base/sdk/core/bounded_json.h"
#include "base/sdk/core/decode_error.h"
#include "base/sdk/data/strict_json.h"

nlohmann::ordered_json ResponseFetchDataFiles::toJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["url"] = url;
  json["majorVersion"] = majorVersion;
  json["clientVersion"] = clientVersion;
  auto list = nlohmann::ordered_json::array();
  for (const auto& file : files) list.push_back(file.toJson());
  json["files"] = std::move(list);
  return json;
}

ResponseFetchDataFiles ResponseFetchDataFiles::fromJson(const nlohmann::json& json) {
  strict_json::requireObject(json, "the version file");
  ResponseFetchDataFiles result;
  result.url = strict_json::stringMember(json, "url");
  result.majorVersion = strict_json::intMember(json, "majorVersion");
  result.clientVersion = strict_json::stringMember(json, "clientVersion");
  const auto& files = strict_json::member(json, "files");
  if (!files.is_array()) throw DecodeError("version file: \"files\" is not an array");
  result.files.reserve(files.size());
  for (const auto& entry : files) result.files.push_back(BDDataFile::fromJson(entry));
  return result;
}

ResponseFetchDataFiles ResponseFetchDataFiles::decode(std::string_view text) {
  nlohmann::json json;
  try {
    json = bounded_json::parse(text);
  } catch (const DecodeError& e) {
    throw DecodeError(std::string("version file: ") + e.what());
  }
  return fromJson(json);
}

std::string ResponseFetchDataFiles::encode() const {
  return toJson().dump();
}
