// The two start-up checks: an outdated stored set is deleted, a complete download promoted.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/sdk/data/data_file_ops.h"
#include "data_set_fixture.h"
#include "support/wait_until.h"

class DataSetPromotion : public DataSetTest {
 protected:
  static std::filesystem::path stable() { return ConfigManager::getDataPath(DataPathType::STABLE); }
  static std::filesystem::path download() { return ConfigManager::getDataPath(DataPathType::DOWNLOAD); }
  // Every folder directly below libFolder, by name.
  static std::vector<std::string> libEntries() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(ConfigManager::libFolder))
      names.push_back(entry.path().filename().string());
    // Sorting keeps the comparisons below independent of the order in which the folder is listed.
    std::sort(names.begin(), names.end());
    return names;
  }
  // This is the start-up order the tests rely on: outdated sets are deleted first, then a complete
  // download is promoted, so reloadData sees the promoted set.
  void startUp() {
    ConfigManager::checkOldData();
    ConfigManager::checkLocalUpdates();
    ConfigManager::reloadData();
  }
};

namespace {

// Copies like the real file operations until the n-th copy, which fails.
class FailingCopy : public DataFileOps {
 public:
  // failAt_ counts from 1 over every copyFile call on this instance. With 2, the first copy
  // succeeds, the second throws, and later ones copy normally.
  explicit FailingCopy(int failAt) : failAt_(failAt) {}
  void copyFile(const std::filesystem::path& from, const std::filesystem::path& to) override {
    if (++copies_ == failAt_) throw std::runtime_error("injected copy failure");
    DataFileOps::copyFile(from, to);
  }

 private:
  int failAt_;
  int copies_ = 0;
};

}  // namespace

// The download (minor 3) is complete and newer than the stored set (minor 2), so it replaces the
// stored set as a whole.
TEST_F(DataSetPromotion, CompleteDownloadReplacesTheStoredSet) {
  writeBundle(1, {{"marker.bd", markerTable("bundle")}});
  writeSet(DataPathType::STABLE, {{"marker.bd", markerTable("stable"), 2}, {"old.bd", markerTable("o"), 2}});
  writeSet(DataPathType::DOWNLOAD,
           {{"marker.bd", markerTable("download"), 3}, {"sub/new.bd", markerTable("n"), 3}});
  DataLogCapture log;

  startUp();

  EXPECT_TRUE(log.has("FINER 检查本地可更新数据: 开始更新"));
  EXPECT_TRUE(log.has("FINER 检查本地可更新数据: 更新完毕"));
  EXPECT_FALSE(std::filesystem::exists(stable() / "old.bd"));  // the old set went as a whole
  EXPECT_TRUE(std::filesystem::exists(stable() / "sub" / "new.bd"));
  EXPECT_TRUE(std::filesystem::exists(download() / "sub" / "new.bd"));  // the download stays
  // After a successful swap, libFolder holds no leftover ".promoting" or ".replaced" folders.
  EXPECT_EQ(libEntries(), (std::vector<std::string>{"assets", "download", "stable"}));
  EXPECT_EQ(loadedMarker(), "download");
  EXPECT_EQ(ConfigManager::dataVersion, 3);
}

// checkLocalUpdates compares version files. When they are equal it copies nothing, even though the
// download lacks marker.bd and has an extra file.
TEST_F(DataSetPromotion, IdenticalVersionFilesCopyNothing) {
  writeSet(DataPathType::STABLE, {{"marker.bd", markerTable("stable"), 2}});
  writeSet(DataPathType::DOWNLOAD, {{"marker.bd", markerTable("stable"), 2}});
  ConfigManager::saveFile(download() / "extra.bd", "only in the download");
  std::filesystem::remove(download() / "marker.bd");  // incomplete, yet the same version file
  DataLogCapture log;

  ConfigManager::checkLocalUpdates();

  EXPECT_TRUE(log.has("FINER 检查本地可更新数据: 本地数据无需更新"));
  EXPECT_FALSE(std::filesystem::exists(stable() / "extra.bd"));
  EXPECT_TRUE(std::filesystem::exists(stable() / "marker.bd"));
}

// A listed file is missing from the download, so it fails the completeness check. The stored set
// stays at 2 and the download is left untouched.
TEST_F(DataSetPromotion, IncompleteDownloadStaysWhereItIs) {
  writeSet(DataPathType::STABLE, {{"marker.bd", markerTable("stable"), 2}});
  writeSet(DataPathType::DOWNLOAD,
           {{"marker.bd", markerTable("download"), 3}, {"b.bd", markerTable("b"), 3}});
  std::filesystem::remove(download() / "b.bd");
  DataLogCapture log;

  ConfigManager::checkLocalUpdates();

  EXPECT_TRUE(log.has("FINER 检查本地可更新数据: 不可用"));
  EXPECT_EQ(ConfigManager::checkDataFullSet(DataPathType::STABLE), 2);
  EXPECT_TRUE(std::filesystem::exists(download() / "marker.bd"));
}

// The last argument of writeSet (11) gives both sets a major version that does not match.
// checkOldData then deletes both folders, and the installed set is loaded.
TEST_F(DataSetPromotion, OtherMajorVersionDeletesBothStoredSets) {
  writeBundle(1, {{"marker.bd", markerTable("bundle")}});
  writeSet(DataPathType::STABLE, {{"marker.bd", markerTable("stable"), 9}}, 11);
  writeSet(DataPathType::DOWNLOAD, {{"marker.bd", markerTable("download"), 9}}, 11);
  DataLogCapture log;

  startUp();

  EXPECT_FALSE(std::filesystem::exists(stable()));
  EXPECT_FALSE(std::filesystem::exists(download()));
  EXPECT_TRUE(log.has("FINER 检查Stable数据版本: 主版本不匹配"));
  EXPECT_TRUE(log.has("FINE 已清除数据文件: " + stable().string()));
  EXPECT_TRUE(log.has("FINE 已清除数据文件: " + download().string()));
  EXPECT_EQ(loadedMarker(), "bundle");
}

// An undecodable version file is logged at WARNING and its folder is left in place. Loading still
// falls back to the installed set.
TEST_F(DataSetPromotion, UndecodableStoredVersionIsLoggedAndLeft) {
  writeBundle(1, {{"marker.bd", markerTable("bundle")}});
  ConfigManager::saveFile(stable() / "version", "{broken");
  DataLogCapture log;

  startUp();

  EXPECT_TRUE(log.hasPrefix("WARNING 检查Stable数据版本: version记录无法读取 "));
  EXPECT_TRUE(std::filesystem::exists(stable() / "version"));
  EXPECT_EQ(loadedMarker(), "bundle");
}

// The second of the three download copies throws. The stored set stays whole at minor 2 and no
// partly copied folder remains. Once the injected ops are cleared, the next start promotes the
// download.
TEST_F(DataSetPromotion, FailedCopyLeavesTheOldSetAndTheNextStartPromotes) {
  writeBundle(1, {{"marker.bd", markerTable("bundle")}});
  writeSet(DataPathType::STABLE, {{"marker.bd", markerTable("stable"), 2}, {"old.bd", markerTable("o"), 2}});
  writeSet(DataPathType::DOWNLOAD, {{"a.bd", markerTable("a"), 3},
                                    {"marker.bd", markerTable("download"), 3},
                                    {"z.bd", markerTable("z"), 3}});
  ConfigManager::setDataFileOps(std::make_shared<FailingCopy>(2));
  DataLogCapture log;

  startUp();

  EXPECT_TRUE(log.hasPrefix("SEVERE [Dizezo] 检查本地可更新数据: 更新失败 "));
  EXPECT_FALSE(log.has("FINER 检查本地可更新数据: 更新完毕"));
  EXPECT_EQ(libEntries(), (std::vector<std::string>{"assets", "download", "stable"}));  // no partial copy
  EXPECT_EQ(ConfigManager::checkDataFullSet(DataPathType::STABLE), 2);
  EXPECT_EQ(loadedMarker(), "stable");

  // Passing nullptr puts the normal file operations back, so the second start copies without
  // failing.
  ConfigManager::setDataFileOps(nullptr);
  startUp();
  EXPECT_EQ(loadedMarker(), "download");
  EXPECT_EQ(ConfigManager::dataVersion, 3);
  EXPECT_EQ(ConfigManager::checkDataFullSet(DataPathType::STABLE), 3);
}

// Leftover ".replaced" and ".promoting" folders are both removed. With no stored set present, the
// complete download is promoted and loaded.
TEST_F(DataSetPromotion, LeftoversOfAnInterruptedSwapAreCleared) {
  // Stopped between the two renames: the old set stepped aside, the new one never arrived.
  writeBundle(1, {{"marker.bd", markerTable("bundle")}});
  writeSet(DataPathType::DOWNLOAD, {{"marker.bd", markerTable("download"), 3}});
  ConfigManager::saveFile(ConfigManager::libFolder / "stable.replaced" / "version", "{}");
  ConfigManager::saveFile(ConfigManager::libFolder / "stable.promoting" / "half.bd", "half");

  startUp();

  EXPECT_EQ(libEntries(), (std::vector<std::string>{"assets", "download", "stable"}));
  EXPECT_EQ(loadedMarker(), "download");
}

// A purged set is gone at once for every reader (a new set may take its folder's name straight
// away); its files, and what an earlier run left aside, are deleted in the background.
TEST_F(DataSetPromotion, PurgedSetIsGoneAtOnceAndItsFilesGoInTheBackground) {
  writeSet(DataPathType::STABLE, {{"marker.bd", markerTable("stable"), 2}});
  // This folder stands in for what an earlier purge left behind; the background deletion must
  // clear it too.
  ConfigManager::saveFile(ConfigManager::libFolder / ".purged-stable-1-0" / "left.bd", "left");
  DataLogCapture log;

  ConfigManager::purgeFolder(DataPathType::STABLE);

  EXPECT_FALSE(std::filesystem::exists(stable()));
  EXPECT_TRUE(log.has("FINE 已清除数据文件: " + stable().string()));
  // A new set can take the "stable" name straight after the purge.
  writeSet(DataPathType::STABLE, {{"marker.bd", markerTable("new"), 3}});
  // waitUntil polls for up to ten seconds, until only "assets" and the new "stable" are left below
  // libFolder.
  EXPECT_TRUE(waitUntil([&] { return libEntries() == std::vector<std::string>{"assets", "stable"}; },
                        std::chrono::seconds(10)));
  EXPECT_EQ(libEntries(), (std::vector<std::string>{"assets", "stable"}));
  EXPECT_EQ(ConfigManager::checkDataFullSet(DataPathType::STABLE), 3);
}
