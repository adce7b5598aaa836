/*
 * Checks the logger's line format, filtering by the global root level and that Logger::get returns
 * one object per name. It also checks LogRepeatScope: while open on a thread, it delivers the
 * first of identical lines (same logger, level and text) and reports the repeat count when it
 * closes.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "base/sdk/core/log_repeat_scope.h"
#include "base/sdk/core/logger.h"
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
  // Microseconds print six digits unless they make a whole millisecond: 123000 gives .123, 0 gives
  // .000 and 7 gives .000007.
  for (const auto& c : cases) {
    LogRecord record{LogLevel::INFO, "hello", "Dizezo", localTime(2024, 5, 1, 13, 4, 5, c.micros)};
    EXPECT_EQ(formatLogLine(record), c.expected);
  }
}

TEST(LogFiles, RootLevelFiltersRecordsForEveryListener) {
  const auto previous = Logger::rootLevel();
  Logger::setRootLevel(LogLevel::FINE);
  std::vector<std::string> seen;
  auto sub = Logger::listen(
      [&](const LogRecord& r) { seen.push_back(std::string(r.level.name) + ":" + r.message); });
  auto& log = Logger::get("Dizezo");
  // FINER is below the FINE root level, so no listener receives it.
  log.finer("hidden");
  log.fine("shown");
  log.severe("bad");
  sub.cancel();
  // After cancel nothing reaches the listener, not even SEVERE.
  log.severe("after cancel");
  Logger::setRootLevel(previous);
  EXPECT_EQ(seen, (std::vector<std::string>{"FINE:shown", "SEVERE:bad"}));
  EXPECT_EQ(&Logger::get("Dizezo"), &log);
}

TEST(LogRepeatScope, ARepeatedLineIsWrittenOnceAndCountedWhenTheScopeCloses) {
  std::vector<std::string> seen;
  auto sub = Logger::listen([&](const LogRecord& r) {
    seen.push_back(r.loggerName + "|" + std::string(r.level.name) + ":" + r.message);
  });
  auto& a = Logger::get("Dizezo");
  auto& b = Logger::get("Other");
  {
    LogRepeatScope scope;
    for (int i = 0; i < 500; ++i) a.info("step:1");
    a.warning("step:1");  // another level is another line
    b.info("step:1");     // and so is another logger
    for (int i = 0; i < 3; ++i) a.warning("no list for skill " + std::to_string(i % 2));
    {
      LogRepeatScope inner;  // counts its own lines
      a.info("step:1");
      a.info("step:1");
    }
  }
  a.info("step:1");  // outside any scope every line is written
  a.info("step:1");
  // The inner scope reports its repeat first. The outer one then reports, in first-seen order,
  // only the lines it counted more than once: step:1 with 499 and skill 0 with 1.
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "Dizezo|INFO:step:1",
                      "Dizezo|WARNING:step:1",
                      "Other|INFO:step:1",
                      "Dizezo|WARNING:no list for skill 0",
                      "Dizezo|WARNING:no list for skill 1",
                      "Dizezo|INFO:step:1",
                      "Dizezo|INFO:step:1 (1 more times)",
                      "Dizezo|INFO:step:1 (499 more times)",
                      "Dizezo|WARNING:no list for skill 0 (1 more times)",
                      "Dizezo|INFO:step:1",
                      "Dizezo|INFO:step:1",
                  }));
}

TEST(LogRepeatScope, ScopesBelongToTheirThreadAndRememberABoundedNumberOfLines) {
  std::vector<std::string> seen;
  std::mutex mutex;
  auto sub = Logger::listen([&](const LogRecord& r) {
    std::lock_guard lock(mutex);
    seen.push_back(r.message);
  });
  auto& log = Logger::get("Dizezo");
  {
    LogRepeatScope scope;
    log.info("main");
    std::thread([&] {
      log.info("main");  // another thread has no scope open
    }).join();
    // Past the bound, new lines pass as they are and are not remembered.
    for (std::size_t i = 1; i <= LogRepeatScope::kMaxDistinctLines + 10; ++i)
      log.info("line " + std::to_string(i));
    // This line came after the bound was reached, so it was not remembered and is delivered a
    // second time.
    log.info("line " + std::to_string(LogRepeatScope::kMaxDistinctLines + 5));
  }
  const std::size_t distinct = LogRepeatScope::kMaxDistinctLines + 10;
  // Two "main" lines (one per thread), each distinct line once and the unremembered repeat, with
  // no count line at all.
  ASSERT_EQ(seen.size(), 2 + distinct + 1);
  EXPECT_EQ(seen[1], "main");
  EXPECT_EQ(seen.back(), "line " + std::to_string(LogRepeatScope::kMaxDistinctLines + 5));
}

}  // namespace
