/*
 * Keeps one process-wide registry of named loggers, the root level, the listeners and the console
 * sink and level. log filters a record by the root level and then by the thread's repeat scope. It
 * then builds the record and calls a copy of the listener list taken under the registry lock,
 * outside that lock. Levels are fixed numeric values compared with >=; each level is kept both as
 * an atomic value for fast checks and as a full record under a mutex.
 */
#include "base/sdk/core/logger.h"

#include <atomic>
#include <ctime>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "base/sdk/core/log_repeat_scope.h"

// ALL at 0 lets every record pass; OFF at 2000 is above every named record level.
const LogLevel LogLevel::ALL{"ALL", 0};
const LogLevel LogLevel::FINEST{"FINEST", 300};
const LogLevel LogLevel::FINER{"FINER", 400};
const LogLevel LogLevel::FINE{"FINE", 500};
const LogLevel LogLevel::CONFIG{"CONFIG", 700};
const LogLevel LogLevel::INFO{"INFO", 800};
const LogLevel LogLevel::WARNING{"WARNING", 900};
const LogLevel LogLevel::SEVERE{"SEVERE", 1000};
const LogLevel LogLevel::SHOUT{"SHOUT", 1200};
const LogLevel LogLevel::OFF{"OFF", 2000};

namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::string, std::unique_ptr<Logger>, std::less<>> loggers;
  // The atomic lets isLoggable check without locking; rootLevelRecord keeps the name and is read
  // only under the mutex.
  std::atomic<int> rootLevel{LogLevel::INFO.value};
  LogLevel rootLevelRecord = LogLevel::INFO;
  std::uint64_t nextListenerId = 1;
  // Listeners are copied out under the lock and called outside it, so a listener may log.
  std::vector<std::pair<std::uint64_t, std::shared_ptr<LogListener>>> listeners;

  std::mutex consoleMutex;
  ConsoleSink console;
  std::atomic<int> consoleLevel{LogLevel::INFO.value};
  LogLevel consoleLevelRecord = LogLevel::INFO;
};

Registry& registry() {
  static Registry* r = new Registry();  // never destroyed: loggers are used until exit
  return *r;
}

void removeListener(std::uint64_t id) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  std::erase_if(r.listeners, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace

LogSubscription& LogSubscription::operator=(LogSubscription&& other) noexcept {
  if (this != &other) {
    cancel();
    // Zeroing the source's id keeps its cancel or destructor from removing the listener that now
    // belongs here.
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void LogSubscription::cancel() {
  // Id 0 means no subscription; ids start at 1, so 0 is never issued.
  if (id_ != 0) removeListener(std::exchange(id_, 0));
}

Logger& Logger::get(std::string_view name) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  auto it = r.loggers.find(name);
  if (it == r.loggers.end()) {
    // unique_ptr keeps each Logger at a fixed address as the map grows, so returned references
    // stay valid; loggers are never erased.
    it = r.loggers.emplace(std::string(name), std::make_unique<Logger>(std::string(name))).first;
  }
  return *it->second;
}

void Logger::setRootLevel(LogLevel level) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  r.rootLevelRecord = level;
  // A relaxed store, so another thread's isLoggable may briefly see the old level.
  r.rootLevel.store(level.value, std::memory_order_relaxed);
}

LogLevel Logger::rootLevel() {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  return r.rootLevelRecord;
}

bool Logger::isLoggable(LogLevel level) {
  return level.value >= registry().rootLevel.load(std::memory_order_relaxed);
}

LogSubscription Logger::listen(LogListener listener) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  const auto id = r.nextListenerId++;
  // shared_ptr keeps a listener alive in a log call's copy even if it is removed meanwhile.
  r.listeners.emplace_back(id, std::make_shared<LogListener>(std::move(listener)));
  return LogSubscription(id);
}

// "a.b.c" gives "c"; a name without a dot is returned whole.
std::string_view Logger::shortName() const {
  std::string_view n = name_;
  const auto dot = n.rfind('.');
  return dot == std::string_view::npos ? n : n.substr(dot + 1);
}

void Logger::log(LogLevel level, std::string_view message) const {
  // The root level is tested first, so admit sees and counts only records that pass it.
  if (!isLoggable(level) || !LogRepeatScope::admit(name_, level, message)) return;
  LogRecord record{level, std::string(message), name_, std::chrono::system_clock::now()};
  std::vector<std::shared_ptr<LogListener>> targets;
  {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    targets.reserve(r.listeners.size());
    for (const auto& entry : r.listeners) targets.push_back(entry.second);
  }
  // Listeners run without the lock, so they may log or subscribe; one cancelled after the copy was
  // taken can still receive this record.
  for (const auto& listener : targets) (*listener)(record);
}

std::string formatLogTime(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  // Division truncates toward zero, so negative times are corrected: -1500000 µs gives seconds -1
  // and fraction -500000, then -2 and 500000.
  const auto micros = duration_cast<microseconds>(time.time_since_epoch()).count();
  std::time_t seconds = static_cast<std::time_t>(micros / 1'000'000);
  long long fraction = micros % 1'000'000;
  if (fraction < 0) {
    fraction += 1'000'000;
    --seconds;
  }
  std::tm local{};
  localtime_r(&seconds, &local);
  std::string text =
      fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03}", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, fraction / 1000);
  // Milliseconds always appear; three more digits only when microseconds are nonzero, so ".123" or
  // ".123456".
  if (fraction % 1000 != 0) text += fmt::format("{:03}", fraction % 1000);
  return text;
}

std::string formatLogLine(const LogRecord& record) {
  return fmt::format("{}: {}: {}", record.level.name, formatLogTime(record.time), record.message);
}

void consolePrint(std::string_view line) {
  auto& r = registry();
  ConsoleSink sink;
  {
    std::lock_guard lock(r.consoleMutex);
    // The sink is copied under the lock and called outside it, so a sink may itself call
    // setConsoleSink.
    sink = r.console;
  }
  if (sink) {
    sink(line);
    return;
  }
  // Without a sink, the line becomes a FINE record of the "console" logger.
  Logger::get("console").fine(line);
}

ConsoleSink setConsoleSink(ConsoleSink sink) {
  auto& r = registry();
  std::lock_guard lock(r.consoleMutex);
  // The previous sink is returned so the caller can restore it.
  return std::exchange(r.console, std::move(sink));
}

void setConsoleLevel(LogLevel level) {
  auto& r = registry();
  std::lock_guard lock(r.consoleMutex);
  r.consoleLevelRecord = level;
  r.consoleLevel = level.value;
}

bool reachesConsole(const LogLevel& level) {
  return level.value >= registry().consoleLevel.load(std::memory_order_relaxed);
}

LogLevel consoleLevel() {
  auto& r = registry();
  std::lock_guard lock(r.consoleMutex);
  return r.consoleLevelRecord;
}
