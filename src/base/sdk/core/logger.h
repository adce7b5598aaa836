// Hierarchical named loggers with the standard levels, plain C++.
//
// Every record that passes the root level goes to the installed record listeners. The service
// client installs the one that buffers lines for the daily log file; tests install their own to
// capture records. Loggers may be used from any thread: search workers log too.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

struct LogLevel {
  std::string_view name;
  int value;

  static const LogLevel ALL;
  static const LogLevel FINEST;
  static const LogLevel FINER;
  static const LogLevel FINE;
  static const LogLevel CONFIG;
  static const LogLevel INFO;
  static const LogLevel WARNING;
  static const LogLevel SEVERE;
  static const LogLevel SHOUT;
  static const LogLevel OFF;

  friend bool operator==(const LogLevel& a, const LogLevel& b) { return a.value == b.value; }
  friend auto operator<=>(const LogLevel& a, const LogLevel& b) { return a.value <=> b.value; }
};

struct LogRecord {
  LogLevel level;
  std::string message;
  std::string loggerName;
  std::chrono::system_clock::time_point time;
};

using LogListener = std::function<void(const LogRecord&)>;

// Removes its listener when destroyed or reset; move-only.
class LogSubscription {
 public:
  LogSubscription() = default;
  explicit LogSubscription(std::uint64_t id) : id_(id) {}
  LogSubscription(LogSubscription&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
  LogSubscription& operator=(LogSubscription&& other) noexcept;
  LogSubscription(const LogSubscription&) = delete;
  LogSubscription& operator=(const LogSubscription&) = delete;
  ~LogSubscription() { cancel(); }
  void cancel();
  bool active() const { return id_ != 0; }

 private:
  std::uint64_t id_ = 0;
};

class Logger {
 public:
  // The logger of that dotted name ("" is the root); created on first use, lives for the process.
  static Logger& get(std::string_view name);
  static Logger& root() { return get(""); }

  // Levels are held by the root only: a record passes when its level reaches the root level.
  static void setRootLevel(LogLevel level);
  static LogLevel rootLevel();
  static bool isLoggable(LogLevel level);

  // Every passing record is handed to each listener, on the logging thread.
  [[nodiscard]] static LogSubscription listen(LogListener listener);

  const std::string& name() const { return name_; }
  // The last path part of the name.
  std::string_view shortName() const;

  void log(LogLevel level, std::string_view message) const;
  void finest(std::string_view m) const { log(LogLevel::FINEST, m); }
  void finer(std::string_view m) const { log(LogLevel::FINER, m); }
  void fine(std::string_view m) const { log(LogLevel::FINE, m); }
  void config(std::string_view m) const { log(LogLevel::CONFIG, m); }
  void info(std::string_view m) const { log(LogLevel::INFO, m); }
  void warning(std::string_view m) const { log(LogLevel::WARNING, m); }
  void severe(std::string_view m) const { log(LogLevel::SEVERE, m); }
  void shout(std::string_view m) const { log(LogLevel::SHOUT, m); }

  explicit Logger(std::string name) : name_(std::move(name)) {}

 private:
  std::string name_;
};

// One log line: "LEVEL: yyyy-MM-dd HH:mm:ss.mmm[uuu]: message", local time; the microsecond
// digits are written only when they are not zero.
std::string formatLogLine(const LogRecord& record);
std::string formatLogTime(std::chrono::system_clock::time_point time);

// Diagnostic lines that are not log records of a subsystem ("print" lines): they become FINE
// records of the logger "console", so they reach the log buffer and, like every record, standard
// output only from the console level up. Tests may redirect them to capture them.
void consolePrint(std::string_view line);
using ConsoleSink = std::function<void(std::string_view)>;
// Replaces the sink (none restores the logger); returns the previous one.
ConsoleSink setConsoleSink(ConsoleSink sink);

// The lowest level of the records echoed to standard output (INFO unless changed; developer mode
// opens it to ALL). The log buffer and files get every record that passes the root level.
void setConsoleLevel(LogLevel level);
LogLevel consoleLevel();
bool reachesConsole(const LogLevel& level);
