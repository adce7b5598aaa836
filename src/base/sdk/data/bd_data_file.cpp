#include "base/sdk/data/bd_data_file.h"

#include "base/sdk/data/strict_json.h"

nlohmann::ordered_json BDDataFile::toJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["originFile"] = originFile;
  json["saltedFile"] = saltedFile;
  json["md5"] = md5;
  json["minorVersion"] = minorVersion;
  return json;
}

BDDataFile BDDataFile::fromJson(const nlohmann::json& json) {
  strict_json::requireObject(json, "a file entry");
  BDDataFile file;
  file.originFile = strict_json::stringMember(json, "originFile");
  file.saltedFile = strict_json::stringMember(json, "saltedFile");
  file.md5 = strict_json::stringMember(json, "md5");
  file.minorVersion = strict_json::intMember(json, "minorVersion");
  return file;
}

std::string BDDataFile::toString() const {
  return "[" + originFile + "](" + std::to_string(minorVersion) + "):\t\t\t\t" + md5 + "]";
}
