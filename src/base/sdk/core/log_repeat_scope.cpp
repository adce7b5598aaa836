/*
 * Keeps a per-thread stack of open scopes through a thread_local pointer and each scope's outer_
 * link. admit asks only the innermost scope, and a scope's destructor pops it before replaying its
 * counted lines through the logger.
 */
#include "base/sdk/core/log_repeat_scope.h"

#include "base/sdk/core/logger.h"

namespace {

// Scopes must close in reverse order of opening for this pointer to be restored correctly.
thread_local LogRepeatScope* current = nullptr;

// Maps a stored level value back to its level; a value not in the list gives INFO.
const LogLevel& levelOf(int value) {
  for (const LogLevel* l : {&LogLevel::FINEST, &LogLevel::FINER, &LogLevel::FINE, &LogLevel::CONFIG,
                            &LogLevel::INFO, &LogLevel::WARNING, &LogLevel::SEVERE, &LogLevel::SHOUT}) {
    if (l->value == value) return *l;
  }
  return LogLevel::INFO;
}

}  // namespace

LogRepeatScope::LogRepeatScope() : outer_(current) {
  current = this;
}

LogRepeatScope::~LogRepeatScope() {
  // The counts are written outside this scope, so they are not counted themselves.
  current = outer_;
  for (const Line& line : lines_) {
    if (line.repeats == 0) continue;
    // The replay passes through admit again, so an enclosing scope can count it.
    Logger::get(line.logger)
        .log(levelOf(line.level), line.message + " (" + std::to_string(line.repeats) + " more times)");
  }
}

bool LogRepeatScope::admit(std::string_view logger, const LogLevel& level, std::string_view message) {
  LogRepeatScope* scope = current;
  if (!scope) return true;
  std::string key;
  key.reserve(logger.size() + message.size() + 8);
  // NUL separators keep the fields apart, so logger "a" with message "bc" differs from logger "ab"
  // with message "c".
  key.append(logger).append(1, '\0').append(std::to_string(level.value)).append(1, '\0').append(message);
  if (const auto it = scope->index_.find(key); it != scope->index_.end()) {
    ++scope->lines_[it->second].repeats;
    return false;
  }
  // Past the bound a new line is admitted but not remembered, so its repeats are never counted.
  if (scope->lines_.size() < kMaxDistinctLines) {
    scope->index_.emplace(std::move(key), scope->lines_.size());
    scope->lines_.push_back({std::string(logger), level.value, std::string(message)});
  }
  return true;
}
