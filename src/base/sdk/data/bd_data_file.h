// One entry of a data set's version file: a data file with its served name, digest and version.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

struct BDDataFile {
  std::string originFile;  // the file's name, relative to the set's folder; its name in load lists
  std::string saltedFile;  // the name the data service serves it under (appended to the set's url)
  std::string md5;         // 32 lower-case hex digits of the file's bytes
  int minorVersion = 0;    // the file's data version; -1 marks an empty entry

  bool isEmpty() const { return minorVersion == -1; }

  // Keys in the order "originFile", "saltedFile", "md5", "minorVersion".
  nlohmann::ordered_json toJson() const;
  // Strict: every key present with its JSON type (numbers may be written with a fraction, which
  // is dropped). Throws DecodeError.
  static BDDataFile fromJson(const nlohmann::ordered_json& json);

  // Diagnostic form: "[" name "](" minor "):\t\t\t\t" md5 "]".
  std::string toString() const;
};
