// Which data set start-up loads, and when a stored set counts as complete.

#include <gtest/gtest.h>

#include <optional>

#include "data_set_fixture.h"

class DataSetSelection : public DataSetTest {};

// Each row describes one start: the sets present, forceStable, and the marker, version and log
// line expected from it.
struct SelectionCase {
  const char* name;
  std::optional<int> stable;  // the stored set's highest minor version, none for no set
  // This is the installed set's version, as passed to writeBundle.
  int bundle;
  bool forceStable;
  const char* loaded;
  int dataVersion;
  const char* choiceLine;
};

// The stored set is loaded only when its version is higher than the installed one's; equal
// versions favour the installed set. forceStable skips the comparison when a stored set exists.
// Without one, the comparison runs against version 0.
TEST_F(DataSetSelection, ChoosesBetweenTheInstalledAndTheStoredSet) {
  const SelectionCase cases[] = {
      {"no stored set", std::nullopt, 5, false, "bundle", 5, "FINE Bundle版本号5 >= Stable版本号0"},
      {"equal versions favour the bundle", 7, 7, false, "bundle", 7, "FINE Bundle版本号7 >= Stable版本号7"},
      {"newer stored set", 8, 7, false, "stable", 8, "FINE Bundle版本号7 < Stable版本号8"},
      {"forced stored set", 3, 9, true, "stable", 3, "FINE 强制跳过Bundle版本检查: Stable版本号3"},
      {"forced, no stored set", std::nullopt, 9, true, "bundle", 9, "FINE Bundle版本号9 >= Stable版本号0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Since every case runs inside one test, the fixture setup is rerun so each case starts from
    // the same state.
    SetUp();
    DataLogCapture log;
    writeBundle(c.bundle, {{"marker.bd", markerTable("bundle")}});
    if (c.stable) {
      writeSet(DataPathType::STABLE,
               {{"marker.bd", markerTable("stable"), *c.stable}, {"other.bd", markerTable("x"), 0}});
    }
    ConfigManager::forceStable = c.forceStable;

    ConfigManager::reloadData();

    EXPECT_EQ(loadedMarker(), c.loaded);
    EXPECT_EQ(ConfigManager::dataVersion, c.dataVersion);
    EXPECT_EQ(ConfigManager::dataSetInUse,
              c.loaded == std::string("bundle") ? DataPathType::BUNDLE : DataPathType::STABLE);
    EXPECT_TRUE(log.has(c.choiceLine));
    EXPECT_TRUE(log.has(std::string("FINE 从") + (c.loaded == std::string("bundle") ? "Bundle" : "Stable") +
                        "读取数据文件"));
  }
}

TEST_F(DataSetSelection, BundleVersionFromItsFirstLine) {
  // Missing, not a number, and a container that is no list all count as 0.
  writeBundle(-1, {{"marker.bd", markerTable("bundle")}});
  ConfigManager::reloadData();
  EXPECT_EQ(ConfigManager::dataVersion, 0);
  EXPECT_EQ(loadedMarker(), "bundle");

  // "seven" on the first line is not a number, so the version is 0; the "8" on the second line is
  // never used.
  writeFile(dataFolder() / "bundle_version.bd", listContainer({"seven", "8"}));
  ConfigManager::reloadData();
  EXPECT_EQ(ConfigManager::dataVersion, 0);

  // A ".ht" container is no list, so loading it fails with a SEVERE line and the version stays 0.
  writeFile(dataFolder() / "bundle_version.bd", ContainerWriter::write(".ht", std::string("7")));
  DataLogCapture log;
  ConfigManager::reloadData();
  EXPECT_EQ(ConfigManager::dataVersion, 0);
  EXPECT_TRUE(log.hasPrefix("SEVERE [Dizezo] File load failed: [bundle_version.bd]"));
}

// BUNDLE is no stored set, so it gives -1. A stored folder without a version file gives 0. A
// complete set whose minors are all 0 gives 1; otherwise it gives the highest minor, here 6.
TEST_F(DataSetSelection, CompleteSetGivesItsHighestMinorVersionAtLeastOne) {
  EXPECT_EQ(ConfigManager::checkDataFullSet(DataPathType::BUNDLE), -1);
  DataLogCapture log;
  EXPECT_EQ(ConfigManager::checkDataFullSet(DataPathType::STABLE), 0);
  const auto stable = ConfigManager::getDataPath(DataPathType::STABLE).string();
  EXPECT_TRUE(log.has("FINER 未找到version记录 : " + stable + "/version"));

  writeSet(DataPathType::STABLE, {{"a.bd", markerTable("a"), 0}, {"sub/b.bd", markerTable("b"), 0}});
  EXPECT_EQ(ConfigManager::checkDataFullSet(DataPathType::STABLE), 1);
  EXPECT_TRUE(log.has("FINER 找到version记录 : " + stable + "/version"));
  EXPECT_TRUE(log.has("FINER DataPathType.STABLE 通过检查"));

  writeSet(DataPathType::STABLE, {{"a.bd", markerTable("a"), 4}, {"sub/b.bd", markerTable("b"), 6}});
  EXPECT_EQ(ConfigManager::checkDataFullSet(DataPathType::STABLE), 6);
}

// A file whose md5 differs from its record makes the set count 0, so the installed set (2) is
// loaded instead. A deleted file also gives 0, with its own log line.
TEST_F(DataSetSelection, ChangedOrMissingFileMakesTheSetUnusable) {
  writeBundle(2, {{"marker.bd", markerTable("bundle")}});
  writeSet(DataPathType::STABLE, {{"marker.bd", markerTable("stable"), 5}, {"b.bd", markerTable("b"), 5}});
  const auto folder = ConfigManager::getDataPath(DataPathType::STABLE);
  writeFile(folder / "b.bd", markerTable("changed"));
  DataLogCapture log;

  EXPECT_EQ(ConfigManager::checkDataFullSet(DataPathType::STABLE), 0);
  EXPECT_TRUE(log.has("FINER 检查未通过： " + folder.string() + "/b.bd md5不同"));
  ConfigManager::reloadData();
  EXPECT_EQ(loadedMarker(), "bundle");
  EXPECT_EQ(ConfigManager::dataVersion, 2);

  std::filesystem::remove(folder / "b.bd");
  EXPECT_EQ(ConfigManager::checkDataFullSet(DataPathType::STABLE), 0);
  EXPECT_TRUE(log.has("FINER 检查未通过： " + folder.string() + "/b.bd 不存在"));
}

// When a name is listed twice, only the later record's md5 is checked. With the wrong digest last,
// the set counts 0.
TEST_F(DataSetSelection, NameListedTwiceIsCheckedAgainstTheLaterDigest) {
  auto version = writeSet(DataPathType::STABLE, {{"a.bd", markerTable("a"), 3}});
  const BDDataFile right = version.files[0];
  BDDataFile wrong = right;
  wrong.md5 = std::string(32, '0');

  version.files = {wrong, right};
  writeVersion(DataPathType::STABLE, version);
  EXPECT_EQ(ConfigManager::checkDataFullSet(DataPathType::STABLE), 3);

  version.files = {right, wrong};
  writeVersion(DataPathType::STABLE, version);
  EXPECT_EQ(ConfigManager::checkDataFullSet(DataPathType::STABLE), 0);
}

// An entry with minor -1 is not failed even though its file is absent, and the set still counts 2.
TEST_F(DataSetSelection, EmptyEntryNeverFails) {
  auto version = writeSet(DataPathType::STABLE, {{"a.bd", markerTable("a"), 2}});
  version.files.push_back({"absent.bd", "absent.salted.bd", std::string(32, 'f'), -1});
  writeVersion(DataPathType::STABLE, version);
  EXPECT_EQ(ConfigManager::checkDataFullSet(DataPathType::STABLE), 2);
}

// Any unsafe name in a record makes the set count 0 and logs a WARNING. A record given as {} fails
// to decode, which is logged at SEVERE with the version file's path and also gives 0.
TEST_F(DataSetSelection, UnsafeOrUndecodableVersionFileGivesZero) {
  DataLogCapture log;
  auto version = writeSet(DataPathType::STABLE, {{"a.bd", markerTable("a"), 2}});
  for (const char* unsafe : {"../x.bd", "/abs.bd", "a/../../x.bd", "..\\x.bd"}) {
    SCOPED_TRACE(unsafe);
    auto withUnsafe = version;
    withUnsafe.files.push_back({unsafe, "x.salted.bd", std::string(32, 'f'), 1});
    writeVersion(DataPathType::STABLE, withUnsafe);
    EXPECT_EQ(ConfigManager::checkDataFullSet(DataPathType::STABLE), 0);
  }
  EXPECT_TRUE(log.hasPrefix("WARNING 检查未通过： "));

  const auto folder = ConfigManager::getDataPath(DataPathType::STABLE);
  ConfigManager::saveFile(folder / "version",
                          R"({"url":"u","majorVersion":12,"clientVersion":"","files":[{}]})");
  EXPECT_EQ(ConfigManager::checkDataFullSet(DataPathType::STABLE), 0);
  EXPECT_TRUE(log.hasPrefix("SEVERE [Dizezo] 检查数据文件失败: " + folder.string() + "/version"));
}
