// Captured console lines and log records for tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/sdk/core/logger.h"

// Collects consolePrint lines while alive.
class ConsoleLines {
 public:
  ConsoleLines() {
    previous_ = setConsoleSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~ConsoleLines() { setConsoleSink(std::move(previous_)); }
  ConsoleLines(const ConsoleLines&) = delete;
  ConsoleLines& operator=(const ConsoleLines&) = delete;
  std::vector<std::string> lines;

 private:
  ConsoleSink previous_;
};

// Collects "LEVEL message" for every record while alive, with the root level opened to FINEST.
class LogLines {
 public:
  LogLines() : previous_(Logger::rootLevel()) {
    Logger::setRootLevel(LogLevel::FINEST);
    sub_ = Logger::listen(
        [this](const LogRecord& r) { records.push_back(std::string(r.level.name) + " " + r.message); });
  }
  ~LogLines() {
    sub_.cancel();
    Logger::setRootLevel(previous_);
  }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;
  std::vector<std::string> records;

 private:
  LogLevel previous_;
  LogSubscription sub_;
};
