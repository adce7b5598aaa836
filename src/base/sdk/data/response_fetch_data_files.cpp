/*
 * Converts a data set's version file between the ResponseFetchDataFiles record and JSON. toJson
 * and encode write the record's fields and its file list in a fixed key order. fromJson and decode
 * read them back through the json_io readers and BDDataFile::fromJson. Every DecodeError raised on
 * the way is rethrown once, with a "version file: " prefix.
 */
#include "base/sdk/data/response_fetch_data_files.h"

#include "base/sdk/core/bounded_json.h"
#include "base/sdk/core/decode_error.h"
#include "base/sdk/core/json_io.h"

nlohmann::ordered_json ResponseFetchDataFiles::toJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["url"] = url;
  json["majorVersion"] = majorVersion;
  json["clientVersion"] = clientVersion;
  auto list = nlohmann::ordered_json::array();
  // Each BDDataFile writes its own entry, in the order of `files`.
  for (const auto& file : files) list.push_back(file.toJson());
  json["files"] = std::move(list);
  return json;
}

namespace {

// Every error of a version file says that it is one, as the log lines of the data sets need.
[[noreturn]] void failVersionFile(const DecodeError& e) {
  throw DecodeError(std::string("version file: ") + e.what());
}

}  // namespace

ResponseFetchDataFiles ResponseFetchDataFiles::fromJson(const nlohmann::ordered_json& json) {
  try {
    json_io::requireObject(json, "the version file");
    ResponseFetchDataFiles result;
    result.url = json_io::readText(json, "url");
    result.majorVersion = json_io::readInt32(json, "majorVersion");
    result.clientVersion = json_io::readText(json, "clientVersion");
    const auto& files = json_io::readArray(json, "files");
    result.files.reserve(files.size());
    // A failing entry aborts the whole decode; its DecodeError gets the same prefix as the
    // record's own fields.
    for (const auto& entry : files) result.files.push_back(BDDataFile::fromJson(entry));
    return result;
  } catch (const DecodeError& e) {
    // failVersionFile never returns, so this function needs no return after the catch.
    failVersionFile(e);
  }
}

ResponseFetchDataFiles ResponseFetchDataFiles::decode(std::string_view text) {
  nlohmann::ordered_json json;
  try {
    json = bounded_json::parseOrdered(text);
  } catch (const DecodeError& e) {
    failVersionFile(e);
  }
  // Called outside the try, because fromJson already prefixes its own errors; catching them here
  // would prefix them twice.
  return fromJson(json);
}

std::string ResponseFetchDataFiles::encode() const {
  return toJson().dump();
}
