// The log buffer and the daily log files in the per-user temporary folder.
//
// Every record that passes the root level becomes one line in memory; a periodic flush appends
// the lines to the file of the day, and the last three days can be joined into one file for an
// upload or a feedback mail. Records come from any thread (search workers log too), so the
// buffer has one lock; a flush swaps the lines out under it and writes outside it.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "base/sdk/core/logger.h"

class LogFiles {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;
  using FolderSource = std::function<std::filesystem::path()>;

  // `folder` is asked at every write: the temporary folder is only known once start-up has
  // looked it up. `clock` gives "now" for choosing the day of a file. With `echo`, each line of
  // a record from the console level up (setConsoleLevel) is also written to standard output as
  // it is recorded.
  LogFiles(FolderSource folder, Clock clock, bool echo = true);
  ~LogFiles();
  LogFiles(const LogFiles&) = delete;
  LogFiles& operator=(const LogFiles&) = delete;

  // Subscribes to every passing log record, cancelling the subscription an earlier call made,
  // so that re-initialising the service client never records a line twice.
  void listen();
  void stopListening();

  void append(std::string line);
  // A copy of the lines awaiting the next flush.
  std::vector<std::string> lines() const;

  // Appends the buffered lines, each ended by "\n", to the file of the clock's local date and
  // flushes it to disk. Nothing buffered: no file is touched. Returns false when the folder is
  // unknown or the write failed; the lines then stay buffered, in order, for the next flush.
  bool persist();

  // Joins the files of the day before yesterday, yesterday and today (each after a header line,
  // present or not) into "app_logs.txt", replacing it, and returns its path. Malformed UTF-8 in
  // a daily file is replaced by U+FFFD. Throws std::runtime_error when it cannot be written.
  std::filesystem::path joinRecent();

  void setClock(Clock clock);
  // "app_logs_yyyy_MM_dd.txt" of the local date of `time`, in the folder.
  std::filesystem::path dailyFile(std::chrono::system_clock::time_point time) const;
  std::filesystem::path joinedFile() const;

  // "yyyy_MM_dd" of the local date of `time`.
  static std::string dayStamp(std::chrono::system_clock::time_point time);
  // The text with every malformed UTF-8 sequence replaced by U+FFFD.
  static std::string toValidUtf8(std::string_view bytes);

 private:
  std::chrono::system_clock::time_point now() const;

  FolderSource folder_;
  bool echo_;
  mutable std::mutex mutex_;  // guards lines_ and clock_
  std::vector<std::string> lines_;
  Clock clock_;
  LogSubscription subscription_;
};
