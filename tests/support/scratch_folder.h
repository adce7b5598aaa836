// An empty folder for the running test, below the test executable's build folder, emptied at the
// start of the test. Each test gets its own (CTest runs tests in parallel processes), and so does
// each process within it: copies of one test may run side by side (a repeated run hunting a rare
// failure), and one must not empty the folder another is using. The folders of processes that
// have ended are removed at the test's next start, so repeated runs do not pile them up.
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

inline std::filesystem::path freshTestFolder() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "no_test";
  for (auto& c : name) {
    if (c == '/') c = '_';  // parameterised test names
  }
  const auto testFolder = std::filesystem::path(OLLARO_TEST_BINARY_DIR) / "scratch" / name;
  const std::string self = std::to_string(::getpid());
  std::vector<std::filesystem::path> leftovers;
  std::error_code ignored;
  for (std::filesystem::directory_iterator it(testFolder, ignored), end; !ignored && it != end;
       it.increment(ignored)) {
    const std::string owner = it->path().filename().string();
    if (owner == self) continue;
    const bool processId =
        !owner.empty() && owner.size() < 10 && owner.find_first_not_of("0123456789") == std::string::npos;
    // A name that is no process id was left by a run before the folders were per process.
    const bool ended = !processId || (::kill(static_cast<pid_t>(std::stol(owner)), 0) != 0 && errno == ESRCH);
    if (ended) leftovers.push_back(it->path());
  }
  // Another copy may remove the same leftover meanwhile: what is gone is gone either way.
  for (const auto& path : leftovers) std::filesystem::remove_all(path, ignored);
  const auto folder = testFolder / self;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}
