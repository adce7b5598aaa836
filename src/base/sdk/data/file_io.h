// Whole-file reads and durable writes for the data-set code (POSIX underneath: a write is on disk
// when it returns).
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace file_io {

// The whole file; throws std::runtime_error naming the file.
std::vector<std::uint8_t> readAll(const std::filesystem::path& file);
// Writes the bytes to `file` (replacing it), then flushes it to disk. Throws std::runtime_error.
void writeDurably(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
// Flushes a folder's entries (a rename inside it) to disk; errors are ignored.
void syncFolder(const std::filesystem::path& folder);

}  // namespace file_io
