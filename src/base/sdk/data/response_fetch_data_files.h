// A data set's version file, which is also the data service's reply to the data-file list
// request: where the set's files are served, its major version, the newest program version and
// the files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/sdk/data/bd_data_file.h"

struct ResponseFetchDataFiles {
  std::string url;            // base address of the set's served files
  int majorVersion = 0;       // a set is usable only by a program built for the same major version
  std::string clientVersion;  // newest program version ("1.4.2"), may be empty
  std::vector<BDDataFile> files;

  // Keys in the order "url", "majorVersion", "clientVersion", "files".
  nlohmann::ordered_json toJson() const;
  // Strict: every key present with its JSON type. Throws DecodeError.
  static ResponseFetchDataFiles fromJson(const nlohmann::ordered_json& json);
  // Decodes the JSON text of a version file. Throws DecodeError (also for text that is not JSON).
  static ResponseFetchDataFiles decode(std::string_view text);
  // The version file's text.
  std::string encode() const;
};
