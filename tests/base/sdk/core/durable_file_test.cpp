// The one durable replacement of a stored file: the rights of the new file, links, two processes
// replacing one file at once, and what crashed writers left behind.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/sdk/core/durable_file.h"
#include "support/read_file.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

fs::perms rightsOf(const fs::path& file) {
  return fs::status(file).permissions() & fs::perms::all;
}

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

constexpr fs::perms kOwnerOnly = fs::perms::owner_read | fs::perms::owner_write;

// A new file gets the usual rights, a replaced one keeps its own (even narrower ones the user
// set), and an owner-only file is owner-only whatever the old one was; a link keeps leading to
// the replaced file.
TEST(DurableFile, RightsAndLinksSurviveAReplacement) {
  const auto folder = freshTestFolder();
  const ::mode_t mask = ::umask(022);
  {
    const auto file = folder / "new" / "usual.json";
    ASSERT_TRUE(durable_file::replace(file, std::string_view("one")));
    EXPECT_EQ(readWholeFile(file), "one");
    EXPECT_EQ(rightsOf(file), kOwnerOnly | fs::perms::group_read | fs::perms::others_read);
  }
  {
    const auto file = folder / "narrow.json";
    std::ofstream(file) << "old";
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(durable_file::replace(file, std::string_view("new")));
    EXPECT_EQ(readWholeFile(file), "new");
    EXPECT_EQ(rightsOf(file), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  }
  {
    const auto file = folder / "secret.json";
    std::ofstream(file) << "old";
    fs::permissions(file, fs::perms::all);
    ASSERT_TRUE(durable_file::replace(file, std::string_view("secret"), durable_file::Rights::OwnerOnly));
    EXPECT_EQ(rightsOf(file), kOwnerOnly);
  }
  {
    const auto target = folder / "real.json";
    const auto link = folder / "link.json";
    std::ofstream(target) << "old";
    fs::create_symlink(target, link);
    ASSERT_TRUE(durable_file::replace(link, std::string_view("through the link")));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readWholeFile(target), "through the link");
  }
  ::umask(mask);
  EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"link.json", "narrow.json", "new", "real.json", "secret.json"}));
}

// Two processes replacing one file over and over: each has temporary names of its own, so no
// write fails and the file is always one of the whole texts.
TEST(DurableFile, TwoProcessesReplaceOneFileWithoutAFailure) {
  const auto folder = freshTestFolder();
  const auto file = folder / "shared.json";
  constexpr int kWrites = 300;
  const auto writeMany = [&](char letter) {
    int failures = 0;
    for (int i = 0; i < kWrites; ++i) {
      if (!durable_file::replace(file, std::string(2000 + i, letter))) ++failures;
    }
    return failures;
  };
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(std::min(writeMany('c'), 100));
  const int parentFailures = writeMany('p');
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "failed writes in the child";
  EXPECT_EQ(parentFailures, 0);
  const std::string text = readWholeFile(file);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text, std::string(text.size(), text.front()));
  EXPECT_EQ(namesIn(folder), std::vector<std::string>{"shared.json"});
}

// A crash between the temporary file's creation and its rename leaves it behind under a name no
// later write reuses; the first write of a later process into the folder removes those of
// processes that no longer run, and leaves a running one's alone.
TEST(DurableFile, TemporaryFilesOfEndedProcessesAreRemoved) {
  const auto folder = freshTestFolder();
  const pid_t ended = ::fork();
  ASSERT_GE(ended, 0);
  if (ended == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
  const std::string endedName = "prefs.json." + std::to_string(ended) + "-3.writing";
  // A process that runs: this one's parent.
  const std::string runningName = "prefs.json." + std::to_string(::getppid()) + "-1.writing";
  for (const std::string& name : {endedName, runningName, std::string("notes.writing")}) std::ofstream(folder / name) << "part";
  EXPECT_TRUE(durable_file::isTemporaryName(endedName));
  EXPECT_FALSE(durable_file::isTemporaryName("notes.writing"));
  EXPECT_FALSE(durable_file::isTemporaryName("prefs.json"));

  ASSERT_TRUE(durable_file::replace(folder / "prefs.json", std::string_view("{}")));
  EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"notes.writing", "prefs.json", runningName}));
}

}  // namespace
