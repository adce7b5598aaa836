// Whole-file writes and removals for the files the program makes on the user's behalf (the
// exported card pictures, the custom card background).
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>

class FileHelper {
 public:
  // Writes the bytes to the file synchronously and flushes it, replacing any old content. False
  // (with `error` set when given) when the file cannot be opened or written completely.
  static bool saveFile(std::span<const std::byte> bytes, const std::filesystem::path& path,
                       std::string* error = nullptr);
  // Deletes the file if it exists; a missing file is no error. False (with `error` set when
  // given) when it exists and cannot be removed.
  static bool deleteFile(const std::filesystem::path& path, std::string* error = nullptr);
};
