/*
 * Checks that ConfigManager::initPath asks the installed folder provider for the tmp, support,
 * documents and pictures folders and logs a FINE line as it goes. It should create assets below
 * the support folder and leave tmp readable, writable and searchable by its owner only. Without a
 * provider, initPath must throw logic_error.
 */
#include <gtest/gtest.h>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/core/rooted_folder_provider.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(ConfigFolders, InitPathLooksUpTheFoldersAndCreatesAssets) {
  const auto root = freshTestFolder();
  ConfigManager::setFolderProvider(std::make_shared<RootedFolderProvider>(root));
  const auto previous = Logger::rootLevel();
  Logger::setRootLevel(LogLevel::FINE);
  std::vector<std::string> lines;
  auto sub = Logger::listen(
      [&](const LogRecord& r) { lines.push_back(std::string(r.level.name) + " " + r.message); });
  ConfigManager::initPath();
  // The listener, root level and provider are all global, so they are put back right after the
  // call and no later test sees this root.
  sub.cancel();
  Logger::setRootLevel(previous);
  ConfigManager::setFolderProvider(nullptr);

  // Four folders are set but only three lines are logged.
  EXPECT_EQ(lines, (std::vector<std::string>{"FINE 临时目录路径获取成功", "FINE 资源库目录路径获取成功",
                                             "FINE 文档目录路径获取成功"}));
  EXPECT_EQ(ConfigManager::tmpFolder, root / "tmp");
  EXPECT_EQ(ConfigManager::libFolder, root / "support");
  EXPECT_EQ(ConfigManager::docFolder, root / "documents");
  EXPECT_EQ(ConfigManager::picFolder, root / "pictures");
  EXPECT_FALSE(fs::exists(root / "pictures"));  // looked up, never created
  EXPECT_TRUE(fs::is_directory(root / "support" / "assets"));
  EXPECT_EQ(fs::status(root / "tmp").permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST(ConfigFolders, InitPathWithoutProviderFails) {
  ConfigManager::setFolderProvider(nullptr);
  EXPECT_THROW(ConfigManager::initPath(), std::logic_error);
}

}  // namespace
