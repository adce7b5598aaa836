/*
 * Checks that scheduling a repeat task a second time keeps only the first, and that Dizezo's log
 * listening buffers each record once. Buffered lines are then flushed to the day's file and the
 * joined recent-logs file.
 */
#include <gtest/gtest.h>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/log_files.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/core/rooted_folder_provider.h"
#include "base/sdk/service/dizezo.h"
#include "base/sdk/service/repeat_task_scheduler.h"
#include "support/local_time.h"
#include "support/qt_app.h"
#include "support/read_file.h"
#include "support/scratch_folder.h"

namespace {

TEST(LogFiles, SchedulingTwiceKeepsOneTimer) {
  testApp();
  RepeatTaskScheduler scheduler(std::chrono::milliseconds(5));
  int first = 0, second = 0;
  scheduler.scheduleTask([&] { ++first; });
  scheduler.scheduleTask([&] { ++second; });
  EXPECT_TRUE(scheduler.isScheduled());
  // The first task reaching three runs while the second stays at zero shows one timer kept firing
  // the first task only.
  EXPECT_TRUE(QTest::qWaitFor([&] { return first >= 3; }));
  EXPECT_EQ(second, 0);

  Dizezo::initCronJobs();
  Dizezo::initCronJobs();
  EXPECT_TRUE(Dizezo::saveTask().isScheduled());
}

TEST(LogFiles, DizezoBuffersEachRecordOnceAndFlushesItToTheDaysFile) {
  testApp();
  const auto root = freshTestFolder();
  ConfigManager::setFolderProvider(std::make_shared<RootedFolderProvider>(root));
  ConfigManager::initPath();
  // The fixed clock pins the day's file name to 2024_05_01.
  Dizezo::logFiles().setClock([] { return localTime(2024, 5, 1, 9); });
  const auto previous = Logger::rootLevel();
  Logger::setRootLevel(LogLevel::FINE);
  // Initialising twice (a restart of the root view) must not record lines twice.
  Dizezo::listenToLogRecords();
  Dizezo::listenToLogRecords();
  // FINER is below the FINE root level, so exactly one buffered line proves both the level filter
  // and that the second listen added no duplicate.
  Dizezo::log().finer("below the root level");
  Dizezo::log().fine("hello");
  Logger::setRootLevel(previous);

  const auto buffered = Dizezo::logs();
  ASSERT_EQ(buffered.size(), 1u);
  EXPECT_TRUE(buffered[0].starts_with("FINE: 20"));
  EXPECT_TRUE(buffered[0].ends_with(": hello"));
  Dizezo::persistLogsToFile();
  // Persisting empties the buffer; each line is written followed by a newline.
  EXPECT_TRUE(Dizezo::logs().empty());
  EXPECT_EQ(readWholeFile(root / "tmp" / "app_logs_2024_05_01.txt"), buffered[0] + "\n");

  const auto joined = Dizezo::getRecentLogsFile();
  EXPECT_EQ(joined, root / "tmp" / "app_logs.txt");
  // The joined file ends with the day's header line and then that day's lines.
  EXPECT_TRUE(readWholeFile(joined).ends_with("==== LOGGING 2024_05_01 ====\n" + buffered[0] + "\n"));
  Dizezo::logFiles().stopListening();
}

}  // namespace
