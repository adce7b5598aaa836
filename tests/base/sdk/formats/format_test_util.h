// Small fixtures shared by the format tests: captured console lines and log records, and tables
// made from TD text.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/sdk/core/logger.h"
#include "base/sdk/formats/data_td.h"

// Collects consolePrint lines while alive.
class ConsoleCapture {
 public:
  ConsoleCapture() {
    previous_ = setConsoleSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~ConsoleCapture() { setConsoleSink(std::move(previous_)); }
  std::vector<std::string> lines;

 private:
  ConsoleSink previous_;
};

// Collects "LEVEL message" for every record while alive, with the root level opened to FINEST.
class LogCapture {
 public:
  LogCapture() : previous_(Logger::rootLevel()) {
    Logger::setRootLevel(LogLevel::FINEST);
    sub_ = Logger::listen(
        [this](const LogRecord& r) { records.push_back(std::string(r.level.name) + " " + r.message); });
  }
  ~LogCapture() {
    sub_.cancel();
    Logger::setRootLevel(previous_);
  }
  std::vector<std::string> records;

 private:
  LogLevel previous_;
  LogSubscription sub_;
};

inline std::unique_ptr<DataTD> tableFromText(std::string_view text) {
  auto table = std::make_unique<DataTD>();
  table->load(text);
  return table;
}
