// One object of the load cache: what a data file's container became.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

class DataTD;

// The names of the files a ".zip" container wrote below the per-user assets folder.
struct ZipEntryNames {
  std::vector<std::string> names;
};

struct DataObject {
  //   ".td"   → the table
  //   ".ht"   → the text
  //   ".list" → the lines
  //   ".zip"  → the written entry names
  //   other   → the path the payload bytes were saved to
  std::variant<std::shared_ptr<DataTD>, std::string, std::vector<std::string>, ZipEntryNames,
               std::filesystem::path>
      value;

  // Typed views; null when the object is of another kind.
  DataTD* table() const;
  const std::string* text() const;
  const std::vector<std::string>* lines() const;
  const ZipEntryNames* zipEntries() const;
  const std::filesystem::path* savedPath() const;
};
