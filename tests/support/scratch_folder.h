// An empty folder for the running test, below the test executable's build folder. Each test
// gets its own (CTest runs tests in parallel processes), emptied at the start of the test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

inline std::filesystem::path freshTestFolder() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "no_test";
  for (auto& c : name) {
    if (c == '/') c = '_';  // parameterised test names
  }
  const auto folder = std::filesystem::path(OLLARO_TEST_BINARY_DIR) / "scratch" / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}
