// The file kept on disk by a thread of its own: whole replacements, the latest write winning,
// removal, and failures told once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "base/sdk/core/background_file_writer.h"
#include "base/sdk/core/thread_stop.h"
#include "support/console_capture.h"
#include "support/scratch_folder.h"
#include "support/wait_until.h"

namespace {

using namespace std::chrono_literals;

TEST(BackgroundFileWriter, WritesWholeTextsRemovesAndLeavesNoPartBehind) {
  const auto file = freshTestFolder() / "kept" / "record.json";
  BackgroundFileWriter writer(file);
  EXPECT_FALSE(writer.read().has_value());
  writer.write([] { return std::optional<std::string>(std::string(300000, 'a')); });
  ASSERT_TRUE(writer.flush(10s));
  EXPECT_EQ(writer.read(), std::string(300000, 'a'));
  writer.write([] { return std::optional<std::string>("b"); });
  ASSERT_TRUE(writer.flush(10s));
  EXPECT_EQ(writer.read(), "b");
  // Only the file itself is left: the text went beside it first.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"record.json"});
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  writer.write([] { return std::optional<std::string>(); });
  ASSERT_TRUE(writer.flush(10s));
  EXPECT_FALSE(std::filesystem::exists(file));
}

// Writes asked for while one is under way are not queued: only the latest is written after it.
TEST(BackgroundFileWriter, TheLatestWriteWins) {
  const auto file = freshTestFolder() / "record.json";
  std::mutex mutex;
  std::condition_variable released;
  bool go = false;
  std::atomic<int> produced{0};
  {
    BackgroundFileWriter writer(file);
    writer.write([&] {
      ++produced;
      std::unique_lock lock(mutex);
      released.wait(lock, [&] { return go; });
      return std::optional<std::string>("first");
    });
    // The first is under way (its text is being made) once it counts.
    ASSERT_TRUE(waitUntil([&] { return produced.load() == 1; }));
    for (const char* text : {"second", "third", "fourth"}) {
      writer.write([&produced, text] {
        ++produced;
        return std::optional<std::string>(text);
      });
    }
    EXPECT_FALSE(writer.flush(0ms));
    {
      std::lock_guard lock(mutex);
      go = true;
    }
    released.notify_all();
    ASSERT_TRUE(writer.flush(10s));
    EXPECT_EQ(produced.load(), 2);
    EXPECT_EQ(writer.read(), "fourth");
    // What is asked for before the end is written by the end.
    writer.write([] { return std::optional<std::string>("last"); });
  }
  std::ifstream in(file);
  std::string text;
  in >> text;
  EXPECT_EQ(text, "last");
}

TEST(BackgroundFileWriter, AFailingDiskIsToldOnceAndTheNextGoodWriteGoesThrough) {
  const auto folder = freshTestFolder();
  // A file where the record's folder should be: nothing can be written below it.
  std::ofstream(folder / "blocked") << "x";
  LogLines log;
  BackgroundFileWriter writer(folder / "blocked" / "record.json");
  for (int i = 0; i < 3; ++i) {
    writer.write([] { return std::optional<std::string>("text"); });
    ASSERT_TRUE(writer.flush(10s));
  }
  int told = 0;
  for (const std::string& r : log.records) told += r.starts_with("WARNING record.json not written");
  EXPECT_EQ(told, 1);
  EXPECT_FALSE(writer.read().has_value());
  std::filesystem::remove(folder / "blocked");
  writer.write([] { return std::optional<std::string>("text"); });
  ASSERT_TRUE(writer.flush(10s));
  EXPECT_EQ(writer.read(), "text");
}

// The program's end (ThreadStop::stopAll) has the writer write what it was asked and joins its
// thread: before, nothing joined it and a write still under way when the process ended was lost.
// Something that still writes after the end (a static's destructor) is written at once.
TEST(BackgroundFileWriter, TheProgramsEndWritesWhatWasAskedAndALaterWriteStillLands) {
  const auto file = freshTestFolder() / "record.json";
  BackgroundFileWriter writer(file);
  writer.write([] { return std::optional<std::string>(std::string(300000, 'a')); });
  ThreadStop::stopAll();
  EXPECT_EQ(writer.read(), std::string(300000, 'a'));
  writer.write([] { return std::optional<std::string>("after the end"); });
  EXPECT_TRUE(writer.flush(0ms));
  EXPECT_EQ(writer.read(), "after the end");
}

}  // namespace
