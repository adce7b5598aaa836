// The file operations the data-set code reads and copies data files through. The real one works
// on the file system; tests derive from it to make one read or one copy fail.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

class DataFileOps {
 public:
  virtual ~DataFileOps() = default;
  // The whole file; throws std::runtime_error naming the file when it cannot be read.
  virtual std::vector<std::uint8_t> readFile(const std::filesystem::path& file);
  // Copies `from` to `to`, replacing it durably (durable_file::replace); the parent folder exists.
  // Throws when either fails.
  virtual void copyFile(const std::filesystem::path& from, const std::filesystem::path& to);
};
