// Builds zip archives in memory for ".zip" container payloads (tools and tests only).
//
//   ZipBuilder zip;
//   zip.addDirectory("icons/");
//   zip.addFile("icons/a.png", bytes);
//   std::vector<std::uint8_t> archive = zip.finish();
//
// Entries keep the order they were added in. Every entry gets the same fixed time stamp (DOS
// date 1980-01-01 00:00) and fixed attributes, and files are deflated at level 9, so the archive
// depends only on its entries. Names are stored as given: tests use that for "../x" entries.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class ZipBuilder {
 public:
  // A folder entry; a missing final "/" is added.
  void addDirectory(std::string_view name);
  void addFile(std::string_view name, std::span<const std::uint8_t> content);
  void addFile(std::string_view name, std::string_view content);

  // The archive bytes. FormatError when libzip fails.
  std::vector<std::uint8_t> finish() const;

 private:
  struct Entry {
    std::string name;
    bool directory;
    std::vector<std::uint8_t> content;
  };
  std::vector<Entry> entries_;
};
