#include "base/sdk/core/durable_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <mutex>
#include <set>
#include <system_error>
#include <utility>

#include "base/sdk/core/logger.h"

namespace durable_file {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporarySuffix = ".writing";

Logger& filesLog() {
  return Logger::get("Files");
}

SystemCalls& systemCalls() {
  static SystemCalls calls;
  return calls;
}

std::atomic<SystemCalls*>& installedCalls() {
  static std::atomic<SystemCalls*> calls{nullptr};
  return calls;
}

SystemCalls& calls() {
  SystemCalls* installed = installedCalls().load();
  return installed ? *installed : systemCalls();
}

// Whether the disk was found full by the latest replacement that failed for it, with none
// succeeding since.
std::atomic<bool> diskFullNow{false};

std::mutex& listenerMutex() {
  static std::mutex m;
  return m;
}

std::function<void()>& listenerSlot() {
  static std::function<void()> listener;
  return listener;
}

void tellListener() {
  std::function<void()> listener;
  {
    std::lock_guard lock(listenerMutex());
    listener = listenerSlot();
  }
  if (listener) listener();
}

Result failure(const char* what, const fs::path& file, int error) {
  return Result{error, std::string(what) + " " + file.string()};
}

// Logs and tells a full disk once until a replacement succeeds again.
Result noted(Result result) {
  if (result.diskFull() && !diskFullNow.exchange(true)) {
    filesLog().warning("the disk is full: files are not being saved until there is space again (" +
                       result.message() + ")");
    tellListener();
  }
  return result;
}

// The process id of a temporary name "<file>.<pid>-<count>.writing", or 0.
long temporaryOwner(std::string_view name) {
  if (!name.ends_with(kTemporarySuffix)) return 0;
  name.remove_suffix(kTemporarySuffix.size());
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return 0;
  const std::string_view tag = name.substr(dot + 1);
  const std::size_t dash = tag.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == tag.size()) return 0;
  long pid = 0;
  const auto [end, ec] = std::from_chars(tag.data(), tag.data() + dash, pid);
  if (ec != std::errc() || end != tag.data() + dash || pid <= 0) return 0;
  for (const char c : tag.substr(dash + 1)) {
    if (c < '0' || c > '9') return 0;
  }
  return pid;
}

// The first time this process writes into `folder`, removes the temporary files that processes
// which no longer run left there (a crash mid-write). No temporary file of this process is there
// yet, so one under its own id is an earlier process's that had the same id.
void removeLeftoversOnce(const fs::path& folder) {
  static std::mutex mutex;
  static std::set<fs::path> seen;   // as the callers name them: the cheap test of every write
  static std::set<fs::path> swept;  // as the file system resolves them
  std::lock_guard lock(mutex);
  if (!seen.insert(folder).second) return;
  std::error_code ec;
  fs::path key = fs::weakly_canonical(folder, ec);
  if (ec) key = folder.lexically_normal();
  if (!swept.insert(key).second) return;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const long pid = temporaryOwner(entry.path().filename().native());
    if (pid == 0) continue;
    const bool gone = pid == static_cast<long>(::getpid()) ||
                      (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
    std::error_code ignored;
    if (gone) fs::remove(entry.path(), ignored);
  }
}

fs::path temporaryFor(const fs::path& file) {
  static std::atomic<unsigned long> count{0};
  fs::path temporary = file;
  temporary += "." + std::to_string(::getpid()) + "-" + std::to_string(++count) + std::string(kTemporarySuffix);
  return temporary;
}

// Closes the descriptor and removes the temporary file unless released.
struct Temporary {
  fs::path path;
  int fd = -1;
  bool kept = false;
  ~Temporary() {
    if (fd >= 0) ::close(fd);
    if (!kept && !path.empty()) ::unlink(path.c_str());
  }
};

Result replaceBytes(const fs::path& given, const char* data, std::size_t size, Rights rights) {
  std::error_code ec;
  // A link stays a link: the file it leads to is replaced.
  fs::path file = given;
  if (fs::is_symlink(fs::symlink_status(given, ec))) {
    const fs::path target = fs::weakly_canonical(given, ec);
    if (!ec) file = target;
  }
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  fs::create_directories(folder, ec);
  if (ec) return noted(failure("cannot make the folder of", file, ec.value()));
  removeLeftoversOnce(folder);

  // The old file's rights, which the new one keeps, unless only its owner may read it.
  mode_t keep = 0;
  if (rights == Rights::Usual) {
    struct stat old {};
    if (::stat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode)) keep = old.st_mode & 07777;
  }
  const mode_t createMode = rights == Rights::OwnerOnly || keep != 0 ? 0600 : 0666;

  Temporary temporary;
  for (int attempt = 0; attempt < 100 && temporary.fd < 0; ++attempt) {
    temporary.path = temporaryFor(file);
    temporary.fd = ::open(temporary.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
    if (temporary.fd < 0 && errno != EEXIST) {
      const int error = errno;
      temporary.path.clear();  // not made: nothing to remove
      return noted(failure("cannot create a file beside", file, error));
    }
  }
  if (temporary.fd < 0) {
    temporary.path.clear();
    return noted(failure("cannot create a file beside", file, EEXIST));
  }
  if (keep != 0 && ::fchmod(temporary.fd, keep) != 0) return noted(failure("cannot set the rights of", file, errno));

  SystemCalls& system = calls();
  std::size_t done = 0;
  while (done < size) {
    const std::ptrdiff_t n = system.write(temporary.fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return noted(failure("cannot write", file, errno));
    // Nothing written and no error: the disk takes no more.
    if (n == 0) return noted(failure("cannot write", file, ENOSPC));
    done += static_cast<std::size_t>(n);
  }
  if (system.fsync(temporary.fd) != 0) return noted(failure("cannot flush", file, errno));
  const int fd = std::exchange(temporary.fd, -1);
  if (::close(fd) != 0) return noted(failure("cannot close", file, errno));
  if (system.rename(temporary.path.c_str(), file.c_str()) != 0) return noted(failure("cannot rename over", file, errno));
  temporary.kept = true;
  syncFolder(folder);
  diskFullNow.store(false);
  return {};
}

}  // namespace

bool Result::diskFull() const {
  return error == ENOSPC || error == EDQUOT;
}

std::string Result::message() const {
  return ok() ? std::string() : what + ": " + std::strerror(error);
}

Result replace(const fs::path& file, std::string_view bytes, Rights rights) {
  return replaceBytes(file, bytes.data(), bytes.size(), rights);
}

Result replace(const fs::path& file, std::span<const std::uint8_t> bytes, Rights rights) {
  return replaceBytes(file, reinterpret_cast<const char*>(bytes.data()), bytes.size(), rights);
}

Result remove(const fs::path& file) {
  if (::unlink(file.c_str()) != 0 && errno != ENOENT) return failure("cannot remove", file, errno);
  syncFolder(file.has_parent_path() ? file.parent_path() : fs::path("."));
  return {};
}

void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool isTemporaryName(std::string_view name) {
  return temporaryOwner(name) != 0;
}

void setDiskFullListener(std::function<void()> listener) {
  {
    std::lock_guard lock(listenerMutex());
    listenerSlot() = std::move(listener);
  }
  if (diskFullNow.load()) tellListener();
}

std::ptrdiff_t SystemCalls::write(int fd, const char* data, std::size_t size) {
  return ::write(fd, data, size);
}

int SystemCalls::fsync(int fd) {
  return ::fsync(fd);
}

int SystemCalls::rename(const char* from, const char* to) {
  return ::rename(from, to);
}

void useSystemCalls(SystemCalls* calls) {
  installedCalls().store(calls);
}

}  // namespace durable_file
