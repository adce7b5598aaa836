// Whole-file writes and removals for the files the program makes on the user's behalf (the
// exported card pictures, the custom card background).
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>

class FileHelper {
 public:
  // Replaces the file with the bytes through durable_file::replace: the old file stays whole until
  // the new one is on the disk, and stays as it was when the write fails (a full disk). False (with
  // `error` set when given) when the file could not be written.
  static bool saveFile(std::span<const std::byte> bytes, const std::filesystem::path& path,
                       std::string* error = nullptr);
  // Deletes the file if it exists; a missing file is no error. False (with `error` set when
  // given) when it exists and cannot be removed.
  static bool deleteFile(const std::filesystem::path& path, std::string* error = nullptr);
};
