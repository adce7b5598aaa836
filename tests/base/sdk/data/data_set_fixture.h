// Small data sets made with the container writer: an installed set below <scratch>/install (the
// asset bundle's root, data in assets/data), stored sets below <scratch>/lib (libFolder), and the
// log lines of the data pipeline.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/data/asset_bundle.h"
#include "base/sdk/data/data_object.h"
#include "base/sdk/data/data_path_type.h"
#include "base/sdk/data/data_set_inputs.h"
#include "base/sdk/data/i18n_manager.h"
#include "base/sdk/data/load_cache.h"
#include "base/sdk/data/response_fetch_data_files.h"
#include "base/sdk/formats/container_writer.h"
#include "base/sdk/formats/data_td.h"
#include "base/sdk/formats/td_text_writer.h"
#include "support/scratch_folder.h"

using Bytes = std::vector<std::uint8_t>;

// "LEVEL message" of every record while alive (records may come from a pool thread).
class DataLogCapture {
 public:
  DataLogCapture() : previous_(Logger::rootLevel()) {
    Logger::setRootLevel(LogLevel::FINEST);
    sub_ = Logger::listen([this](const LogRecord& r) {
      std::lock_guard lock(mutex_);
      records_.push_back(std::string(r.level.name) + " " + r.message);
    });
  }
  ~DataLogCapture() {
    sub_.cancel();
    Logger::setRootLevel(previous_);
  }
  std::vector<std::string> records() const {
    std::lock_guard lock(mutex_);
    return records_;
  }
  bool has(const std::string& line) const {
    const auto all = records();
    return std::find(all.begin(), all.end(), line) != all.end();
  }
  bool hasPrefix(const std::string& prefix) const {
    const auto all = records();
    return std::any_of(all.begin(), all.end(), [&](const std::string& r) { return r.starts_with(prefix); });
  }
  void clear() {
    std::lock_guard lock(mutex_);
    records_.clear();
  }

 private:
  LogLevel previous_;
  LogSubscription sub_;
  mutable std::mutex mutex_;
  std::vector<std::string> records_;
};

// One file of a stored set: its name, its bytes and its entry's minor version.
struct SetFile {
  std::string name;
  Bytes bytes;
  int minor = 0;
};

class DataSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = freshTestFolder();
    installRoot_ = root_ / "install";
    ConfigManager::libFolder = root_ / "lib";
    std::filesystem::create_directories(ConfigManager::libFolder / "assets");
    std::filesystem::create_directories(installRoot_ / "assets" / "data");
    AssetBundle::setInstalledRoot(installRoot_);
    ConfigManager::inputs = DataSetInputs{};
    ConfigManager::forceStable = false;
    ConfigManager::dataVersion = 0;
    // A set the load never chooses: a test sees which one the load set.
    ConfigManager::dataSetInUse = DataPathType::DOWNLOAD;
    ConfigManager::setDataFileOps(nullptr);
    ConfigManager::loadCache().clear();
    I18nManager::cachedi18n.clear();
    I18nManager::cachedSecondi18n.clear();
    I18nManager::cachedi18nFallback.clear();
    I18nManager::cachedInterfaceFiles = {"#i18n_refstatus", "#i18n_refequipment"};
  }
  void TearDown() override { ConfigManager::setDataFileOps(nullptr); }

  // A one-row table "id _Name" whose name tells which set it came from.
  static Bytes markerTable(const std::string& text) {
    TdTextWriter w({{"id", "INT"}, {"_Name", "STR"}});
    w.addRow({std::int64_t{1}, text});
    return ContainerWriter::write(".td", w.text());
  }
  // A localisation table: key column "id", then one column per language.
  static Bytes i18nTable(const std::vector<std::string>& langs,
                         const std::vector<std::vector<std::string>>& rows) {
    std::vector<TdColumn> columns{{"id", "STR"}};
    for (const auto& lang : langs) columns.push_back({lang, "STR"});
    TdTextWriter w(columns);
    for (const auto& row : rows) w.addRow(std::vector<TdValue>(row.begin(), row.end()));
    return ContainerWriter::write(".td", w.text());
  }
  static Bytes listContainer(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
    return ContainerWriter::write(".list", text);
  }

  static void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::filesystem::create_directories(path.parent_path());
    ConfigManager::saveBinaryFile(path, bytes);
  }

  std::filesystem::path dataFolder() const { return installRoot_ / "assets" / "data"; }

  // The installed set: bundle_version.bd (when version ≥ 0), bundle.bd and the files.
  void writeBundle(int version, const std::vector<std::pair<std::string, Bytes>>& files) {
    if (version >= 0) writeFile(dataFolder() / "bundle_version.bd", listContainer({std::to_string(version)}));
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files) {
      names.push_back(name);
      writeFile(dataFolder() / name, bytes);
    }
    writeFile(dataFolder() / "bundle.bd", listContainer(names));
  }

  // A stored set with its version file; returns the version record written.
  ResponseFetchDataFiles writeSet(DataPathType type, const std::vector<SetFile>& files, int major = 12) {
    const auto folder = ConfigManager::getDataPath(type);
    ResponseFetchDataFiles version;
    version.url = "http://127.0.0.1:1/files/";
    version.majorVersion = major;
    version.clientVersion = "1.4.2";
    for (const auto& file : files) {
      writeFile(folder / file.name, file.bytes);
      version.files.push_back(
          {file.name, file.name + ".salted", ConfigManager::getMd5(folder / file.name), file.minor});
    }
    writeVersion(type, version);
    return version;
  }
  static void writeVersion(DataPathType type, const ResponseFetchDataFiles& version) {
    ConfigManager::saveFile(ConfigManager::getDataPath(type) / "version", version.encode());
  }

  // The "_Name" of the marker table loaded under "marker.td", or "" when none is loaded.
  static std::string loadedMarker() {
    const DataTD* table = ConfigManager::getTable("marker.td");
    if (!table || table->size() == 0) return "";
    return std::get<std::string>(table->getField(0, "_Name"));
  }
  static std::vector<std::string> loadedIds() {
    std::vector<std::string> ids;
    for (const auto& [id, object] : ConfigManager::loadCache()) ids.push_back(id);
    return ids;
  }

  std::filesystem::path root_;
  std::filesystem::path installRoot_;
};
