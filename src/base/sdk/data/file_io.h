// Whole-file reads for the data-set code (POSIX underneath). Its writes go through
// durable_file::replace.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace file_io {

// The whole file; throws std::runtime_error naming the file.
std::vector<std::uint8_t> readAll(const std::filesystem::path& file);

}  // namespace file_io
