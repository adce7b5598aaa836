// Every file the program keeps (the preferences, the credentials, the record of changes the
// service has not got, a data-set file, the card's background picture), written through its own
// writer while the disk is full or while one step of the write fails: the old file stays byte for
// byte, no temporary file is left, the writer learns of the failure, and a full disk is told once.
// A change a full disk refused is written by itself once there is room.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/sdk/core/background_file_writer.h"
#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/durable_file.h"
#include "base/sdk/core/file_helper.h"
#include "base/sdk/core/manual_scheduler.h"
#include "base/sdk/platform/file_credential_store.h"
#include "base/sdk/platform/json_preferences_store.h"
#include "support/console_capture.h"
#include "support/read_file.h"
#include "support/scratch_folder.h"
#include "support/small_file_system.h"
#include "support/wait_until.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool logged(const LogLines& log, const std::string& start) {
  return std::any_of(log.records.begin(), log.records.end(), [&](const std::string& r) { return r.starts_with(start); });
}

// One kind of stored file and its writer: `write` puts `text` in through it and gives whether the
// writer saw the write succeed.
struct StoredFile {
  const char* what;
  const char* name;
  bool ownerOnly;
  bool (*write)(const fs::path& file, const std::string& text);
};

const StoredFile kStoredFiles[] = {
    {"preferences", "preferences.json", false,
     [](const fs::path& file, const std::string& text) {
       LogLines log;
       JsonPreferencesStore store(file);
       store.setString("text", text);
       EXPECT_TRUE(store.flush(30s));
       return !logged(log, "WARNING preferences.json not written");
     }},
    {"credentials", "credentials.json", true,
     [](const fs::path& file, const std::string& text) {
       bool ok = false;
       FileCredentialStore(file).write("token", text, [&](bool written) { ok = written; });
       return ok;
     }},
    {"kept record", "unsent_saves.json", true,
     [](const fs::path& file, const std::string& text) {
       LogLines log;
       BackgroundFileWriter writer(file);
       writer.write([text] { return std::optional<std::string>(text); });
       EXPECT_TRUE(writer.flush(30s));
       return !logged(log, "WARNING unsent_saves.json not written");
     }},
    {"data-set file", "skills.bd", false,
     [](const fs::path& file, const std::string& text) {
       try {
         ConfigManager::saveFile(file, text);
       } catch (const std::exception&) {
         return false;
       }
       return true;
     }},
    // It used to be deleted first and written in place: a full disk left no picture at all.
    {"card background", "custombg.png", false,
     [](const fs::path& file, const std::string& text) {
       return FileHelper::saveFile(std::as_bytes(std::span(text.data(), text.size())), file);
     }},
};

// Counts the full disks told while alive.
struct DiskFullCount {
  DiskFullCount() {
    durable_file::setDiskFullListener([this] { ++told; });
  }
  ~DiskFullCount() { durable_file::setDiskFullListener(nullptr); }
  std::atomic<int> told{0};
};

int linesStarting(const LogLines& log, const std::string& start) {
  return static_cast<int>(
      std::count_if(log.records.begin(), log.records.end(), [&](const std::string& r) { return r.starts_with(start); }));
}

// A full disk used to cost the preferences: the write failed in a buffer, the rename went through
// anyway, and a file of 0 bytes replaced them. Here the disk is a real one, filled up.
TEST(StoredFiles, OnAFullDiskEveryOldFileStaysAndTheFullDiskIsToldOnce) {
  SmallFileSystem disk(256 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  DiskFullCount full;
  LogLines log;
  std::vector<std::string> before;
  for (const StoredFile& kind : kStoredFiles) {
    const fs::path file = disk.folder() / kind.what / kind.name;
    ASSERT_TRUE(kind.write(file, std::string("the first text of the ") + kind.what)) << kind.what;
    before.push_back(readWholeFile(file));
  }
  ASSERT_TRUE(disk.fill());

  for (int round = 0; round < 3; ++round) {
    for (std::size_t i = 0; i < std::size(kStoredFiles); ++i) {
      const StoredFile& kind = kStoredFiles[i];
      SCOPED_TRACE(kind.what);
      const fs::path file = disk.folder() / kind.what / kind.name;
      // Short: a buffered write whose failure shows only when the file is flushed.
      EXPECT_FALSE(kind.write(file, "the new text of round " + std::to_string(round)));
      EXPECT_EQ(readWholeFile(file), before[i]);
      EXPECT_EQ(SmallFileSystem::names(file.parent_path()), std::vector<std::string>{kind.name});
      if (kind.ownerOnly) {
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
      }
    }
  }
  EXPECT_EQ(full.told.load(), 1);
  EXPECT_EQ(linesStarting(log, "WARNING the disk is full"), 1);

  // Space again: every writer writes, and a full disk after that is told again.
  disk.empty();
  for (const StoredFile& kind : kStoredFiles) {
    const fs::path file = disk.folder() / kind.what / kind.name;
    EXPECT_TRUE(kind.write(file, "the second text")) << kind.what;
    EXPECT_NE(readWholeFile(file).find("the second text"), std::string::npos) << kind.what;
  }
  ASSERT_TRUE(disk.fill());
  EXPECT_FALSE(kStoredFiles[0].write(disk.folder() / kStoredFiles[0].what / kStoredFiles[0].name, "third"));
  EXPECT_EQ(full.told.load(), 2);
}

// The system calls of a replacement with one of them failing: the write (after a part of the text
// went through, as on a disk filling up), the flush or the rename.
class FailingStep : public durable_file::SystemCalls {
 public:
  enum Step { None, Write, Flush, Rename };
  FailingStep(Step step, int error) : step_(step), error_(error) {}

  std::ptrdiff_t write(int fd, const char* data, std::size_t size) override {
    // A few bytes a call: the caller must go on until every byte is written.
    const std::ptrdiff_t n = SystemCalls::write(fd, data, std::min<std::size_t>(size, 7));
    if (step_ == Write && ++writes_ > 1) return fail();
    return n;
  }
  int fsync(int fd) override { return step_ == Flush ? fail() : SystemCalls::fsync(fd); }
  int rename(const char* from, const char* to) override {
    return step_ == Rename ? fail() : SystemCalls::rename(from, to);
  }

 private:
  int fail() {
    errno = error_;
    return -1;
  }
  Step step_;
  int error_;
  std::atomic<int> writes_{0};
};

TEST(StoredFiles, AFailedWriteFlushOrRenameKeepsTheOldFile) {
  const struct {
    const char* what;
    FailingStep::Step step;
    int error;
  } cases[] = {
      {"the write, the disk full", FailingStep::Write, ENOSPC},
      {"the write, an I/O error", FailingStep::Write, EIO},
      {"the flush, an I/O error", FailingStep::Flush, EIO},
      {"the flush, the disk full", FailingStep::Flush, ENOSPC},
      {"the rename", FailingStep::Rename, EACCES},
      {"nothing: every byte goes in, a few a call", FailingStep::None, 0},
  };
  const fs::path folder = freshTestFolder();
  DiskFullCount full;
  for (const auto& c : cases) {
    for (const StoredFile& kind : kStoredFiles) {
      SCOPED_TRACE(std::string(c.what) + ", " + kind.what);
      const fs::path file = folder / kind.what / kind.name;
      ASSERT_TRUE(kind.write(file, std::string("the old text before ") + c.what));
      const std::string old = readWholeFile(file);
      const int toldBefore = full.told.load();
      FailingStep failing(c.step, c.error);
      durable_file::useSystemCalls(&failing);
      const std::string text = "the new text, longer than a few bytes";
      const bool written = kind.write(file, text);
      durable_file::useSystemCalls(nullptr);
      if (c.step == FailingStep::None) {
        EXPECT_TRUE(written);
        EXPECT_NE(readWholeFile(file).find(text), std::string::npos);
      } else {
        EXPECT_FALSE(written);
        EXPECT_EQ(readWholeFile(file), old);
      }
      EXPECT_EQ(SmallFileSystem::names(file.parent_path()), std::vector<std::string>{kind.name});
      // The old text's write succeeded: a full disk found after it is told anew.
      EXPECT_EQ(full.told.load() - toldBefore, c.error == ENOSPC ? 1 : 0);
    }
  }
}

// A store of the program kept open, as the program keeps it: `change` puts a text in.
class OpenStore {
 public:
  virtual ~OpenStore() = default;
  virtual void change(const std::string& text) = 0;
};

struct RefusableKind {
  const char* what;
  const char* name;
  std::unique_ptr<OpenStore> (*open)(const fs::path& file);
};

template <class Store, class Change>
std::unique_ptr<OpenStore> openStore(std::unique_ptr<Store> store, Change change) {
  struct Open : OpenStore {
    Open(std::unique_ptr<Store> s, Change c) : store(std::move(s)), put(std::move(c)) {}
    void change(const std::string& text) override { put(*store, text); }
    std::unique_ptr<Store> store;
    Change put;
  };
  return std::make_unique<Open>(std::move(store), std::move(change));
}

const RefusableKind kRefusable[] = {
    {"preferences", "preferences.json",
     [](const fs::path& file) {
       return openStore(
           std::make_unique<JsonPreferencesStore>(file),
           [](JsonPreferencesStore& store, const std::string& text) { store.setString("text", text); });
     }},
    {"credentials", "credentials.json",
     [](const fs::path& file) {
       return openStore(
           std::make_unique<FileCredentialStore>(file),
           [](FileCredentialStore& store, const std::string& text) { store.write("token", text, nullptr); });
     }},
    {"kept record", "unsent_saves.json",
     [](const fs::path& file) {
       return openStore(std::make_unique<BackgroundFileWriter>(file),
                        [](BackgroundFileWriter& writer, const std::string& text) {
                          writer.write([text] { return std::optional<std::string>(text); });
                        });
     }},
};

// Counts the writes of replacements that began: one a try.
class CountedTries : public durable_file::SystemCalls {
 public:
  CountedTries() { durable_file::useSystemCalls(this); }
  ~CountedTries() override { durable_file::useSystemCalls(nullptr); }
  std::ptrdiff_t write(int fd, const char* data, std::size_t size) override {
    ++tries;
    return SystemCalls::write(fd, data, size);
  }
  std::atomic<int> tries{0};
};

// A change refused for a full disk used to wait for the next change, or for the end of the
// program: a crash meanwhile lost it. Now each store tries again on the program's scheduler, less
// and less often while the disk stays full, and once there is room the change is on the disk
// without another one; then the tries end. The full disk is told and logged once.
TEST(StoredFiles, ARefusedChangeIsWrittenOnceThereIsRoomWithoutAnotherChange) {
  SmallFileSystem disk(256 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  const auto clock = std::make_shared<ManualScheduler>();
  struct Installed {
    explicit Installed(std::shared_ptr<Scheduler> s) { Scheduler::install(std::move(s)); }
    ~Installed() { Scheduler::install(nullptr); }
  } installed(clock);
  // The writer threads post what they found: it is in once the clock has a retry armed.
  const auto armed = [&] {
    return waitUntil([&] {
      clock->advance(0ms);
      return clock->activeCount() > 0;
    });
  };
  for (const RefusableKind& kind : kRefusable) {
    SCOPED_TRACE(kind.what);
    const fs::path file = disk.folder() / kind.what / kind.name;
    const auto holds = [&](const std::string& text) {
      return readWholeFile(file).find(text) != std::string::npos;
    };
    const std::unique_ptr<OpenStore> store = kind.open(file);
    store->change("the first text");
    ASSERT_TRUE(waitUntil([&] { return holds("the first text"); }));
    ASSERT_TRUE(disk.fill());
    DiskFullCount full;
    LogLines log;
    CountedTries counted;

    store->change("the change made on a full disk");
    ASSERT_TRUE(armed()) << "the refused change is not tried again";
    // Five minutes of a full disk.
    for (int second = 0; second < 300; ++second) {
      clock->advance(1s);
      if (clock->activeCount() == 0) {
        ASSERT_TRUE(armed()) << "the tries ended while the disk was full";
      }
    }
    EXPECT_TRUE(holds("the first text"));
    EXPECT_GE(counted.tries.load(), 4);   // tried again, and again,
    EXPECT_LE(counted.tries.load(), 15);  // not every second
    EXPECT_EQ(full.told.load(), 1);
    EXPECT_EQ(linesStarting(log, "WARNING the disk is full"), 1);
    EXPECT_EQ(linesStarting(log, "WARNING"), 2);  // and the store's own failure, once

    // Room again: within the longest pause the change is there, with no other change asked for.
    disk.empty();
    for (int second = 0; second <= 61 && !holds("the change made on a full disk"); ++second) {
      clock->advance(1s);
      waitUntil([&] {
        clock->advance(0ms);
        return holds("the change made on a full disk") || clock->activeCount() > 0;
      });
    }
    EXPECT_TRUE(holds("the change made on a full disk"));
    const int tries = counted.tries.load();
    clock->advance(10min);
    EXPECT_EQ(clock->activeCount(), 0);
    EXPECT_EQ(counted.tries.load(), tries);
    EXPECT_EQ(SmallFileSystem::names(file.parent_path()), std::vector<std::string>{kind.name});
  }
}

}  // namespace
