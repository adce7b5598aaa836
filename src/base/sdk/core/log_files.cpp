/*
 * Buffers log lines in memory from a logger subscription, optionally echoing each to standard
 * output, and moves them to per-day files when persist is called. lines_ and clock_ are shared
 * between the logging threads and the flushing thread under mutex_; persist swaps the buffer out
 * under the lock and does the file write outside it. writeFile handles every write: it retries
 * partial and interrupted writes and then syncs to disk. joinRecent reads three daily files back,
 * repairs their UTF-8 and replaces the joined file.
 */
#include "base/sdk/core/log_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace {

// One lock for standard output shared by every instance, so echoed lines from different threads
// never interleave within a line.
std::mutex& stdoutMutex() {
  static std::mutex m;
  return m;
}

// Writes the whole text to the file (appending or replacing) and waits until it is on disk.
// The files are readable by their owner only: they name the account and what it did.
bool writeFile(const std::filesystem::path& path, std::string_view text, bool append) {
  // Appending serves persist and truncating serves joinRecent; mode 0600 applies only when the
  // file is created, so an existing file keeps its permissions.
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
  const int fd = ::open(path.c_str(), flags, 0600);
  if (fd < 0) return false;
  bool ok = true;
  while (!text.empty()) {
    // write may take fewer bytes than asked, so the loop drops what was written and continues;
    // EINTR retries without losing data.
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  return ok;
}

}  // namespace

LogFiles::LogFiles(FolderSource folder, Clock clock, bool echo)
    : folder_(std::move(folder)), echo_(echo), clock_(std::move(clock)) {}

LogFiles::~LogFiles() {
  // Removes the listener, which holds a pointer to this object.
  subscription_.cancel();
}

void LogFiles::listen() {
  // Cancelling first keeps at most one subscription per instance.
  subscription_.cancel();
  subscription_ = Logger::listen([this](const LogRecord& record) {
    std::string line = formatLogLine(record);
    // The echo test uses the console level, but every record that reaches the listener is buffered
    // regardless.
    if (echo_ && reachesConsole(record.level)) {
      std::lock_guard lock(stdoutMutex());
      std::fwrite(line.data(), 1, line.size(), stdout);
      std::fputc('\n', stdout);
      std::fflush(stdout);  // seen at once, as a console print is, even through a pipe
    }
    append(std::move(line));
  });
}

void LogFiles::stopListening() {
  subscription_.cancel();
}

void LogFiles::append(std::string line) {
  std::lock_guard lock(mutex_);
  lines_.push_back(std::move(line));
}

std::vector<std::string> LogFiles::lines() const {
  std::lock_guard lock(mutex_);
  // The copy is returned so the caller holds no lock while reading it.
  return lines_;
}

void LogFiles::setClock(Clock clock) {
  std::lock_guard lock(mutex_);
  clock_ = std::move(clock);
}

std::chrono::system_clock::time_point LogFiles::now() const {
  std::lock_guard lock(mutex_);
  // An empty clock falls back to the system clock.
  return clock_ ? clock_() : std::chrono::system_clock::now();
}

bool LogFiles::persist() {
  const auto folder = folder_ ? folder_() : std::filesystem::path();
  std::vector<std::string> batch;
  {
    std::lock_guard lock(mutex_);
    // Nothing buffered returns true even with no folder; lines buffered with an unknown folder
    // return false and stay in place.
    if (lines_.empty() || folder.empty()) return lines_.empty();
    // Swapping leaves lines_ empty, so records arriving during the unlocked write are buffered
    // separately.
    batch.swap(lines_);
  }
  std::string text;
  for (const auto& line : batch) {
    text += line;
    text += '\n';
  }
  // The day is taken at the flush, so lines recorded before midnight and written after it
  // belong to the new day's file.
  if (writeFile(folder / ("app_logs_" + dayStamp(now()) + ".txt"), text, true)) return true;
  // Keep what could not be written ahead of what was recorded meanwhile.
  std::lock_guard lock(mutex_);
  // The failed batch goes first, then what arrived meanwhile: batch [a, b] with [c] recorded gives
  // [a, b, c].
  batch.insert(batch.end(), std::make_move_iterator(lines_.begin()), std::make_move_iterator(lines_.end()));
  lines_.swap(batch);
  return false;
}

std::filesystem::path LogFiles::dailyFile(std::chrono::system_clock::time_point time) const {
  // With no folder, the path is the bare file name relative to the working directory.
  return (folder_ ? folder_() : std::filesystem::path()) / ("app_logs_" + dayStamp(time) + ".txt");
}

std::filesystem::path LogFiles::joinedFile() const {
  return (folder_ ? folder_() : std::filesystem::path()) / "app_logs.txt";
}

std::filesystem::path LogFiles::joinRecent() {
  const auto folder = folder_ ? folder_() : std::filesystem::path();
  // An unknown folder is refused here rather than producing a relative path.
  if (folder.empty()) throw std::runtime_error("log folder unknown");
  const auto today = now();
  std::string text;
  // n runs 2, 1, 0, so the oldest day comes first; each day is "now" minus whole 24-hour steps.
  for (int n = 2; n >= 0; --n) {
    const auto day = today - std::chrono::hours(24 * n);
    text += "==== LOGGING " + dayStamp(day) + " ====\n";
    // A missing or unreadable daily file leaves only its header line.
    std::ifstream in(dailyFile(day), std::ios::binary);
    if (in) {
      std::ostringstream content;
      content << in.rdbuf();
      text += toValidUtf8(content.view());
    }
  }
  const auto path = joinedFile();
  if (!writeFile(path, text, false)) {
    throw std::runtime_error("cannot write " + path.string() + ": " + std::generic_category().message(errno));
  }
  return path;
}

std::string LogFiles::dayStamp(std::chrono::system_clock::time_point time) {
  const std::time_t t = std::chrono::system_clock::to_time_t(time);
  std::tm local{};
  localtime_r(&t, &local);
  char buffer[32];
  // tm_year counts from 1900 and tm_mon from 0, hence the two offsets.
  std::snprintf(buffer, sizeof buffer, "%04d_%02d_%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday);
  return buffer;
}

std::string LogFiles::toValidUtf8(std::string_view bytes) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  const std::size_t n = bytes.size();
  while (i < n) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    int need = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    // C0 and C1 could only start overlong forms, and 80 to BF are lone continuation bytes, so
    // these and F5 to FF fall to the replacement branch.
    if (c >= 0xC2 && c <= 0xDF) {
      need = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      need = 2;
      if (c == 0xE0) lo = 0xA0;  // no overlong forms
      if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
      need = 3;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
      out += kReplacement;
      ++i;
      continue;
    }
    // One replacement for the longest prefix of a valid sequence, then resume after it.
    std::size_t j = i + 1;
    int got = 0;
    // Only the first continuation byte uses the narrowed lo and hi; later ones use 80 to BF. "E0
    // 80": 80 is below A0, so one replacement is written and 80 is read again as a new start,
    // giving a second replacement.
    while (got < need && j < n) {
      const auto b = static_cast<unsigned char>(bytes[j]);
      if (b < lo || b > hi) break;
      lo = 0x80;
      hi = 0xBF;
      ++j;
      ++got;
    }
    if (got == need) {
      out.append(bytes.substr(i, j - i));
    } else {
      out += kReplacement;
    }
    // Only accepted bytes are skipped; in "E2 82 41" one replacement covers E2 82 and 41 is then
    // kept as 'A'.
    i = j;
  }
  return out;
}
