#include "base/sdk/core/background_file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "base/sdk/core/logger.h"

namespace {

Logger& writerLog() {
  return Logger::get("FileWriter");
}

std::string errnoText() {
  return std::strerror(errno);
}

// Writes all of `text` to `fd`; false on an error.
bool writeAll(int fd, const std::string& text) {
  const char* at = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, at, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    at += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Flushes the folder itself, so that a rename or a removal in it survives a power cut.
void syncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

BackgroundFileWriter::BackgroundFileWriter(std::filesystem::path file)
    : file_(std::move(file)), thread_([this] { run(); }) {}

BackgroundFileWriter::~BackgroundFileWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

std::optional<std::string> BackgroundFileWriter::read() const {
  std::ifstream in(file_, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

void BackgroundFileWriter::write(Produce produce) {
  {
    std::lock_guard lock(mutex_);
    pending_ = std::move(produce);
    ++asked_;
  }
  wake_.notify_all();
}

bool BackgroundFileWriter::flush(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  const std::uint64_t target = asked_;
  return done_.wait_for(lock, limit, [&] { return ended_ >= target; });
}

void BackgroundFileWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return pending_ || stopping_; });
    if (!pending_) return;  // stopping with nothing left to write
    Produce produce = std::move(pending_);
    pending_ = nullptr;
    const std::uint64_t covers = asked_;
    lock.unlock();
    std::optional<std::string> text;
    bool produced = true;
    try {
      text = produce();
    } catch (const std::exception& e) {
      writerLog().severe(file_.filename().string() + " not written: " + e.what());
      produced = false;
    }
    if (produced) store(text);
    lock.lock();
    ended_ = covers;
    done_.notify_all();
  }
}

bool BackgroundFileWriter::store(const std::optional<std::string>& text) {
  const auto fail = [&](const std::string& what) {
    if (!failing_) writerLog().warning(file_.filename().string() + " not written: " + what);
    failing_ = true;
    return false;
  };
  std::error_code ec;
  if (!text) {
    if (!std::filesystem::remove(file_, ec) && ec) return fail(ec.message());
    syncFolder(file_.parent_path());
    failing_ = false;
    return true;
  }
  std::filesystem::create_directories(file_.parent_path(), ec);
  std::filesystem::path temporary = file_;
  temporary += ".writing";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return fail(errnoText());
  const bool written = writeAll(fd, *text) && ::fsync(fd) == 0;
  const std::string error = written ? std::string() : errnoText();
  ::close(fd);
  if (!written) {
    std::filesystem::remove(temporary, ec);
    return fail(error);
  }
  if (::rename(temporary.c_str(), file_.c_str()) != 0) {
    const std::string renameError = errnoText();
    std::filesystem::remove(temporary, ec);
    return fail(renameError);
  }
  syncFolder(file_.parent_path());
  failing_ = false;
  return true;
}
