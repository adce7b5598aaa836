// Shared by the generator's tests: reading a generated set with the program's own reader.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/sdk/formats/data_td.h"
#include "base/sdk/formats/encryption.h"
#include "dataset.h"
#include "support/read_file.h"

inline std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path) {
  const std::string s = readWholeFile(path);
  return {s.begin(), s.end()};
}

inline BDData openContainer(const std::filesystem::path& path) {
  return Encryption::parse(fileBytes(path));
}

// Every table of a set by load id ("name.td"), in load order of the names.
struct LoadedSet {
  std::vector<std::string> names;
  std::map<std::string, std::shared_ptr<DataTD>, std::less<>> tables;

  DataTD* table(std::string_view name) const {
    auto it = tables.find(std::string(name) + ".td");
    return it == tables.end() ? nullptr : it->second.get();
  }
};

// All files named by bundle.bd below `dataDir`, opened and converted.
inline LoadedSet loadBundle(const std::filesystem::path& dataDir) {
  LoadedSet set;
  const BDData list = openContainer(dataDir / "bundle.bd");
  set.names = *list.lines();
  for (const auto& name : set.names) {
    BDData data = openContainer(dataDir / name);
    if (data.tag == ".td") {
      std::string id = name.substr(0, name.rfind('.')) + ".td";
      set.tables[id] = std::get<std::shared_ptr<DataTD>>(data.object);
    }
  }
  return set;
}

// An MD5 listing of every file below a folder: relative path -> digest.
inline std::map<std::string, std::string> md5Listing(const std::filesystem::path& root) {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root))
    if (e.is_regular_file())
      out[std::filesystem::relative(e.path(), root).generic_string()] = md5Hex(fileBytes(e.path()));
  return out;
}
