/*
 * Saves and deletes whole files on the user's behalf, sending saves through durable_file and
 * turning each failure into false with an optional message.
 */
#include "base/sdk/core/file_helper.h"

#include <cstdint>
#include <system_error>

#include "base/sdk/core/durable_file.h"

bool FileHelper::saveFile(std::span<const std::byte> bytes, const std::filesystem::path& path,
                          std::string* error) {
  const durable_file::Result done = durable_file::replace(
      path, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  if (done) return true;
  if (error) *error = done.message();
  return false;
}

bool FileHelper::deleteFile(const std::filesystem::path& path, std::string* error) {
  std::error_code code;
  // With the error-code overload, a missing file leaves `code` clear, so it counts as success.
  std::filesystem::remove(path, code);
  if (!code) return true;
  if (error) *error = code.message();
  return false;
}
