/*
 * Tests the log line format and the root level. Fractions of a second print six digits, or three
 * when the microseconds are a whole number of milliseconds, zero included. Records below the root
 * level never reach a listener.
 */
#include <gtest/gtest.h>

#include "sdk/core/logger.h"
#include "support/local_time.h"

namespace {

TEST(LogFiles, LineFormatWritesMicrosecondsOnlyWhenNonZero) {
  struct Case {
    int micros;
    const char* expected;
  } cases[] = {
      {123456, "INFO: 2024-05-01 13:04:05.123456: hello"},
      {123000, "INFO: 2024-05-01 13:04:05.123: hello"},
      {0, "INFO: 2024-05-01 13:04:05.000: hello"},
      {7, "INFO: 2024-05-01 13:04:05.000007: hello"},
  };
  for (const auto& c : cases) {
    LogRecord record{LogLevel::INFO, "hello", "Dizezo", localTime(2024, 5, 1, 13, 4, 5, c.micros)};
    EXPECT_EQ(formatLogLine(record), c.expected);
  }
}

TEST(LogFiles, RootLevelFiltersRecordsForEveryListener) {
  const auto previous = Logger::rootLevel();
  // At FINE, fine and severe pass but finer is dropped, so exactly two records are expected.
  Logger::setRootLevel(LogLevel::FINE);
  std::vector<std::string> seen;
  auto sub = Logger::listen(
      [&](const LogRecord& r) { seen.push_back(std::string(r.level.name) + ":" + r.message); });
  auto& log = Logger::get("Dizezo");
  log.finer("hidden");
  log.fine("shown");
  log.severe("bad");
  // A cancelled subscription hears nothing more, so the later severe record is absent.
  sub.cancel();
  log.severe("after cancel");
  Logger::setRootLevel(previous);
  EXPECT_EQ(seen, (std::vector<std::string>{"FINE:shown", "SEVERE:bad"}));
  EXPECT_EQ(&Logger::get("Dizezo"), &log);
}

}  // namespace
