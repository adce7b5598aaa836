// A unit of work (one search request on a worker thread) inside which a log line is written once:
// while a scope is open on a thread, a record that repeats one already written in it (same
// logger, level and message) is only counted, and when the scope closes each repeated line is
// written once more with its count. A search that meets the same condition for every check then
// leaves two lines instead of thousands.
//
// Scopes are per thread and may nest (the inner one counts its own lines). Distinct lines are
// remembered up to a bound; past it lines pass as they are, so memory stays small whatever is
// logged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct LogLevel;

class LogRepeatScope {
 public:
  LogRepeatScope();
  ~LogRepeatScope();
  LogRepeatScope(const LogRepeatScope&) = delete;
  LogRepeatScope& operator=(const LogRepeatScope&) = delete;

  // Whether a record is written now: false for a repeat inside the open scope of this thread.
  // Called by the logger for every record that passes the root level.
  static bool admit(std::string_view logger, const LogLevel& level, std::string_view message);

  static constexpr std::size_t kMaxDistinctLines = 512;

 private:
  struct Line {
    std::string logger;
    int level;
    std::string message;
    std::int64_t repeats = 0;
  };
  std::unordered_map<std::string, std::size_t> index_;  // key → position in lines_
  std::vector<Line> lines_;                             // in first-written order
  LogRepeatScope* outer_;
};
