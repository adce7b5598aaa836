#include "base/sdk/core/file_helper.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

bool FileHelper::saveFile(std::span<const std::byte> bytes, const std::filesystem::path& path,
                          std::string* error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) {
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    out.close();
  }
  if (!out.fail()) return true;
  if (error) *error = std::strerror(errno);
  return false;
}

bool FileHelper::deleteFile(const std::filesystem::path& path, std::string* error) {
  std::error_code code;
  std::filesystem::remove(path, code);
  if (!code) return true;
  if (error) *error = code.message();
  return false;
}
