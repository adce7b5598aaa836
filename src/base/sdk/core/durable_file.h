// The one way the program replaces a file it keeps (the preferences, the credentials, the record of
// changes the service has not got, the data-set files).
//
// The new bytes go to a temporary file beside the old one, every byte is checked as written, the
// file is flushed to the disk (fsync) and closed, and only then renamed over the old one; the folder
// is flushed last, so that the rename survives a power cut. A crash or a failure at any step leaves
// the old file as it was: the temporary file is removed and the caller gets the error. The
// temporary name holds the process id and a counter, so two writers never share one; what a
// crashed process left behind is removed the first time this process writes into that folder.
//
// A full disk is logged once, and told to the listener once, until a replacement succeeds again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace durable_file {

enum class Rights {
  // A new file gets the usual rights (0666 less the umask); a replaced one keeps its own.
  Usual,
  // Read and written by its owner alone (0600), the temporary file too from its creation on,
  // before any byte is in it.
  OwnerOnly,
};

struct Result {
  int error = 0;     // the errno of the step that failed; 0 when the file was replaced
  std::string what;  // that step and the file: "cannot write <file>"

  bool ok() const { return error == 0; }
  explicit operator bool() const { return ok(); }
  // ENOSPC or EDQUOT.
  bool diskFull() const;
  // "cannot write <file>: No space left on device"; empty when done.
  std::string message() const;
};

// Replaces `file` with `bytes` (making missing folders first). A link is followed: its target is
// replaced.
Result replace(const std::filesystem::path& file, std::string_view bytes, Rights rights = Rights::Usual);
Result replace(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
               Rights rights = Rights::Usual);
// Removes `file` and flushes its folder; a missing file is no error.
Result remove(const std::filesystem::path& file);
// Flushes a folder's entries (a rename or a removal inside it) to the disk. Some file systems
// cannot flush a folder: errors are ignored.
void syncFolder(const std::filesystem::path& folder);
// Whether a file name is one of the temporary names of a replacement under way (or of one a
// crash cut short): listings of stored files leave them out.
bool isTemporaryName(std::string_view name);

// Called the first time a replacement fails because the disk is full, and again only after a
// replacement has succeeded since; on the thread that wrote. Installed while the disk is full, it
// is called at once. Empty: nobody listens.
void setDiskFullListener(std::function<void()> listener);

// The system calls of a replacement, so that a test can fail each in turn. Each returns what the
// system call does, with errno set on a failure.
class SystemCalls {
 public:
  virtual ~SystemCalls() = default;
  virtual std::ptrdiff_t write(int fd, const char* data, std::size_t size);
  virtual int fsync(int fd);
  virtual int rename(const char* from, const char* to);
};
// Puts `calls` in place of the system's for every replacement of the process; null restores the
// system's. The caller keeps `calls` alive until then.
void useSystemCalls(SystemCalls* calls);

}  // namespace durable_file
