/*
 * Turns one version-file entry into JSON and back, and into a log line; fromJson rejects a
 * non-object and reads the four keys through json_io, whose checks decide what throws.
 */
#include "base/sdk/data/bd_data_file.h"

#include "base/sdk/core/json_io.h"

nlohmann::ordered_json BDDataFile::toJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["originFile"] = originFile;
  json["saltedFile"] = saltedFile;
  json["md5"] = md5;
  json["minorVersion"] = minorVersion;
  return json;
}

BDDataFile BDDataFile::fromJson(const nlohmann::ordered_json& json) {
  json_io::requireObject(json, "a file entry");
  BDDataFile file;
  file.originFile = json_io::readText(json, "originFile");
  file.saltedFile = json_io::readText(json, "saltedFile");
  file.md5 = json_io::readText(json, "md5");
  file.minorVersion = json_io::readInt32(json, "minorVersion");
  return file;
}

std::string BDDataFile::toString() const {
  // Name "a.td", minor 3, digest d give "[a.td](3):" then four tabs, then "d]".
  return "[" + originFile + "](" + std::to_string(minorVersion) + "):\t\t\t\t" + md5 + "]";
}
