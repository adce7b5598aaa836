// The generated small data set, loaded through the data-set loader as the program loads its own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/data/asset_bundle.h"
#include "base/sdk/data/data_set_inputs.h"
#include "base/sdk/data/load_cache.h"
#include "domain/gamedata/cache.h"
#include "support/scratch_folder.h"

inline const std::filesystem::path& smallSetRoot() {
  static const std::filesystem::path root = std::filesystem::path(OLLARO_BUILD_ROOT) / "testdata" / "small";
  return root;
}

// Loads the small set into the load cache and points the game-data cache at it. Skips the test
// when the set has not been generated.
inline void loadSmallSet() {
  if (!std::filesystem::exists(smallSetRoot() / "data" / "bundle.bd")) {
    GTEST_SKIP() << "no generated small set: build the dataset_small target";
  }
  ConfigManager::libFolder = freshTestFolder() / "lib";
  std::filesystem::create_directories(ConfigManager::libFolder / "assets");
  AssetBundle::setInstalledRoot(smallSetRoot());
  ConfigManager::inputs = DataSetInputs{};
  ConfigManager::inputs.dataAssetFolder = "data";
  ConfigManager::reloadData();
  Cache::setTableSource(nullptr);
  Cache::tables = {};
}
