/*
 * Collects entries in memory, and finish writes them into a new archive held in a libzip buffer
 * source, then reads those bytes back out. Each entry gets a fixed DOS time and Unix mode, and
 * files are deflated at level 9, so the same entries give the same bytes. finish is const and
 * builds a fresh archive on each call.
 */
#include "base/sdk/formats/zip_builder.h"

#include <memory>

#include <zip.h>

#include "base/sdk/core/errors.h"

namespace {

// DOS time 00:00:00 and date 1980-01-01: the earliest a zip can hold, the same on every machine
// (zip_file_set_mtime would go through the local time zone).
constexpr zip_uint16_t kDosTime = 0;
// DOS dates pack the years since 1980 from bit 9, the month from bit 5 and the day in the low
// bits: here year 0, month 1, day 1.
constexpr zip_uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;

[[noreturn]] void fail(zip_t* archive, const std::string& what) {
  // libzip's error text is appended only when an archive handle is given.
  std::string reason = archive ? zip_strerror(archive) : "";
  throw FormatError("zip builder: " + what + (reason.empty() ? "" : " (" + reason + ")"));
}

}  // namespace

void ZipBuilder::addDirectory(std::string_view name) {
  std::string n(name);
  // An empty name becomes "/".
  if (n.empty() || n.back() != '/') n += '/';
  entries_.push_back({std::move(n), true, {}});
}

void ZipBuilder::addFile(std::string_view name, std::span<const std::uint8_t> content) {
  entries_.push_back({std::string(name), false, std::vector<std::uint8_t>(content.begin(), content.end())});
}

void ZipBuilder::addFile(std::string_view name, std::string_view content) {
  addFile(name, std::span(reinterpret_cast<const std::uint8_t*>(content.data()), content.size()));
}

std::vector<std::uint8_t> ZipBuilder::finish() const {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_error_fini(&error);
  if (target == nullptr) fail(nullptr, "cannot create a buffer");
  // Keep the buffer alive past zip_close, which would otherwise free it.
  zip_source_keep(target);
  std::unique_ptr<zip_source_t, decltype(&zip_source_free)> targetGuard(target, zip_source_free);

  zip_error_init(&error);
  // ZIP_TRUNCATE starts an empty archive in the empty buffer.
  zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
  zip_error_fini(&error);
  if (archive == nullptr) fail(nullptr, "cannot open the buffer");
  std::unique_ptr<zip_t, decltype(&zip_discard)> archiveGuard(archive, zip_discard);

  for (const Entry& e : entries_) {
    zip_int64_t index = -1;
    if (e.directory) {
      index = zip_dir_add(archive, e.name.c_str(), ZIP_FL_ENC_UTF_8);
    } else {
      // The final 0 tells libzip not to free the bytes, which entries_ owns and keeps alive until
      // zip_close has read them.
      zip_source_t* data = zip_source_buffer(archive, e.content.data(), e.content.size(), 0);
      if (data == nullptr) fail(archive, "cannot add " + e.name);
      index = zip_file_add(archive, e.name.c_str(), data, ZIP_FL_ENC_UTF_8);
      if (index < 0) {
        // zip_file_add takes no ownership of the source when it fails, so it is freed here.
        zip_source_free(data);
        fail(archive, "cannot add " + e.name);
      }
      if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9) != 0) {
        fail(archive, "cannot set the compression of " + e.name);
      }
    }
    if (index < 0) fail(archive, "cannot add " + e.name);
    const auto i = static_cast<zip_uint64_t>(index);
    // Unix modes for a folder (rwxr-xr-x) and a file (rw-r--r--), which go in the upper 16 bits of
    // the external attributes.
    const zip_uint32_t mode = e.directory ? 040755 : 0100644;
    if (zip_file_set_dostime(archive, i, kDosTime, kDosDate, 0) != 0 ||
        zip_file_set_external_attributes(archive, i, 0, ZIP_OPSYS_UNIX, mode << 16) != 0) {
      fail(archive, "cannot set the attributes of " + e.name);
    }
  }
  // zip_close writes the archive into the kept buffer source; the entry buffers are still alive.
  if (zip_close(archive) != 0) fail(archive, "cannot finish the archive");
  // A successful zip_close has already freed the archive, so the guard must not discard it again.
  // When zip_close fails, fail throws first and the guard still discards it.
  archiveGuard.release();

  // The kept target now holds the finished archive, which is reopened and read out in 16 KiB
  // pieces.
  if (zip_source_open(target) != 0) fail(nullptr, "cannot read the archive back");
  std::vector<std::uint8_t> out;
  std::uint8_t buf[1 << 14];
  while (true) {
    const zip_int64_t n = zip_source_read(target, buf, sizeof buf);
    if (n < 0) {
      zip_source_close(target);
      fail(nullptr, "cannot read the archive back");
    }
    if (n == 0) break;
    out.insert(out.end(), buf, buf + n);
  }
  zip_source_close(target);
  return out;
}
