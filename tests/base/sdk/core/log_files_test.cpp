/*
 * Exercises LogFiles, which buffers formatted log lines and, on persist, appends them to one file
 * per local day, app_logs_YYYY_MM_DD.txt. The folder and the clock are passed in as functions that
 * read fixture members, so a test can move now_ or swap folder_ between calls. joinRecent writes
 * app_logs.txt with a header for each of the last three days, each followed by that day's content
 * with malformed UTF-8 repaired.
 */
#include "base/sdk/core/log_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <thread>

#include "base/sdk/core/logger.h"
#include "support/local_time.h"
#include "support/read_file.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// A buffer over a scratch folder with a clock the test moves, listening to every record.
class LogFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = freshTestFolder();
    previousLevel_ = Logger::rootLevel();
    // ALL lets FINE and FINEST records reach the buffer; TearDown puts the earlier level back.
    Logger::setRootLevel(LogLevel::ALL);
  }
  void TearDown() override { Logger::setRootLevel(previousLevel_); }

  LogFiles makeFiles() {
    // Both lambdas read the members on every call, so changing now_ or folder_ later takes effect.
    return LogFiles([this] { return folder_; }, [this] { return now_; }, /*echo=*/false);
  }

  fs::path folder_;
  std::chrono::system_clock::time_point now_ = localTime(2024, 5, 1, 12);
  LogLevel previousLevel_ = LogLevel::INFO;
};

TEST_F(LogFilesTest, QuietPeriodWritesNothingAndCreatesNoFile) {
  LogFiles files = makeFiles();
  files.listen();
  // With nothing buffered, persist still reports success.
  EXPECT_TRUE(files.persist());
  EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(LogFilesTest, LinesFlushedAfterMidnightLandInTheNewDaysFile) {
  LogFiles files = makeFiles();
  files.listen();
  files.listen();  // a second install replaces the first: each record is buffered once
  now_ = localTime(2024, 5, 1, 23, 59, 58);
  Logger::get("Dizezo").fine("before midnight");
  Logger::get("ConfigManager").severe("数据加载完毕");
  ASSERT_EQ(files.lines().size(), 2u);
  EXPECT_TRUE(files.lines()[0].starts_with("FINE: "));
  EXPECT_TRUE(files.lines()[0].ends_with(": before midnight"));

  // The file's day is taken at persist time: lines logged late on 1 May and flushed at 00:00:01 on
  // 2 May go into the 2 May file.
  now_ = localTime(2024, 5, 2, 0, 0, 1);
  ASSERT_TRUE(files.persist());
  EXPECT_TRUE(files.lines().empty());
  EXPECT_FALSE(fs::exists(folder_ / "app_logs_2024_05_01.txt"));
  const auto first = readWholeFile(folder_ / "app_logs_2024_05_02.txt");
  // The second line starts with its level and then the first digit of the year.
  EXPECT_EQ(first.substr(first.find('\n') + 1).substr(0, 9), "SEVERE: 2");
  EXPECT_TRUE(first.ends_with(": 数据加载完毕\n"));

  // A later flush of the same day appends; nothing is written twice.
  files.append("third");
  ASSERT_TRUE(files.persist());
  EXPECT_EQ(readWholeFile(folder_ / "app_logs_2024_05_02.txt"), first + "third\n");
  struct stat info {};
  ASSERT_EQ(::stat((folder_ / "app_logs_2024_05_02.txt").c_str(), &info), 0);
  // The day file is readable and writable by its owner only.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(LogFilesTest, JoinedFileHoldsThreeHeadersAndTodaysContentAfterTheThird) {
  LogFiles files = makeFiles();
  files.append("today's line");
  ASSERT_TRUE(files.persist());
  {
    std::ofstream old(folder_ / "app_logs.txt");
    old << "earlier joined content that must go\n";
  }
  // An existing joined file is overwritten, not appended to.
  const auto path = files.joinRecent();
  EXPECT_EQ(path, folder_ / "app_logs.txt");
  EXPECT_EQ(readWholeFile(path),
            "==== LOGGING 2024_04_29 ====\n"
            "==== LOGGING 2024_04_30 ====\n"
            "==== LOGGING 2024_05_01 ====\n"
            "today's line\n");
}

TEST_F(LogFilesTest, JoinedFileToleratesMalformedUtf8) {
  {
    std::ofstream day(folder_ / "app_logs_2024_04_30.txt", std::ios::binary);
    day << "ok \xff end \xe6\x97\xa5\n"  // stray byte, then a valid three-byte character
        << "cut \xe6\x97";               // a character cut off by the end of the file
  }
  LogFiles files = makeFiles();
  // Each malformed part becomes one U+FFFD, including the character cut off at the end of the
  // file. The next header follows it directly.
  EXPECT_EQ(readWholeFile(files.joinRecent()),
            "==== LOGGING 2024_04_29 ====\n"
            "==== LOGGING 2024_04_30 ====\n"
            "ok \xEF\xBF\xBD end \xe6\x97\xa5\n"
            "cut \xEF\xBF\xBD"
            "==== LOGGING 2024_05_01 ====\n");
}

TEST(LogFilesUtf8, MalformedSequencesBecomeOneReplacementEach) {
  const std::string r = "\xEF\xBF\xBD";
  struct Case {
    std::string in, out;
  } cases[] = {
      {"plain ascii", "plain ascii"},
      {"\xe4\xb8\xad\xf0\x9f\x98\x80", "\xe4\xb8\xad\xf0\x9f\x98\x80"},  // 3- and 4-byte characters kept
      {"a\x80"
       "b",
       "a" + r + "b"},                      // lone continuation byte
      {"\xc0\x80", r + r},                  // overlong NUL
      {"\xed\xa0\x80", r + r + r},          // UTF-16 surrogate
      {"\xf4\x90\x80\x80", r + r + r + r},  // above U+10FFFF
      {"\xe4\xb8x", r + "x"},               // truncated, then ASCII
  };
  // The number of replacements depends on where a sequence fails. A cut lead before ASCII gives
  // one, while overlong, surrogate or out-of-range sequences give one per byte.
  for (const auto& c : cases) EXPECT_EQ(LogFiles::toValidUtf8(c.in), c.out) << c.in;
}

TEST_F(LogFilesTest, RecordsFromAnotherThreadReachTheFile) {
  LogFiles files = makeFiles();
  files.listen();
  std::thread worker([] {
    for (int i = 0; i < 200; ++i) Logger::get("BuildWorker").finest("worker " + std::to_string(i));
  });
  for (int i = 0; i < 200; ++i) Logger::get("Dizezo").fine("ui " + std::to_string(i));
  worker.join();
  ASSERT_TRUE(files.persist());
  const auto text = readWholeFile(folder_ / "app_logs_2024_05_01.txt");
  // 400 newlines: each record from both threads is buffered exactly once.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 400);
  EXPECT_NE(text.find(": worker 199\n"), std::string::npos);
  EXPECT_NE(text.find(": ui 199\n"), std::string::npos);
}

TEST_F(LogFilesTest, FailedWriteKeepsTheLinesForTheNextFlush) {
  const auto realFolder = folder_;
  folder_ = realFolder / "not yet created";
  LogFiles files = makeFiles();
  files.append("first");
  // persist fails because the folder does not exist yet; the unwritten lines stay ahead of later
  // ones.
  EXPECT_FALSE(files.persist());
  files.append("second");
  EXPECT_EQ(files.lines(), (std::vector<std::string>{"first", "second"}));

  fs::create_directories(folder_);
  EXPECT_TRUE(files.persist());
  EXPECT_EQ(readWholeFile(folder_ / "app_logs_2024_05_01.txt"), "first\nsecond\n");
}

}  // namespace
