// The generated default data set (the one the program installs), loaded once per process for the
// editor's plain tests, in Chinese with English as the second language, with what the program's
// start-up installs around it for saved builds: the search caches with their template-decoration
// lookup and the artian base weapons.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "buildsim/coordinator/build_branch_caches.h"
#include "buildsim/records/artian_digits.h"
#include "buildsim/summaries/artian_weapon_ops.h"
#include "gamedata/app_persist.h"
#include "gamedata/cache.h"
#include "gamedata/local.h"
#include "gamedata/persist.h"
#include "gamedata/user_build.h"
#include "gamedata/weapon_tree_cache.h"
#include "sdk/core/config_manager.h"
#include "sdk/core/memory_preferences_store.h"
#include "sdk/data/asset_bundle.h"
#include "sdk/data/data_set_inputs.h"
#include "sdk/data/i18n_manager.h"
#include "support/scratch_folder.h"

// True when the default set is loaded; false when it was not generated.
inline bool loadEditorDataSet() {
  static const bool loaded = [] {
    const std::filesystem::path root = std::filesystem::path(OLLARO_BUILD_ROOT) / "assets";
    if (!std::filesystem::exists(root / "data" / "bundle.bd")) return false;
    ConfigManager::libFolder = freshTestFolder() / "lib";
    std::filesystem::create_directories(ConfigManager::libFolder / "assets");
    AssetBundle::setInstalledRoot(root);
    ConfigManager::inputs = DataSetInputs{};
    ConfigManager::inputs.dataAssetFolder = "data";
    ConfigManager::inputs.appLang = "chs";
    ConfigManager::inputs.dataLang = "chs";
    ConfigManager::inputs.secondDataLang = "en";
    ConfigManager::reloadData();
    I18nManager::reloadI18n();
    Local::resetCaches();
    Cache::setTableSource(nullptr);
    Cache::tables = {};
    Cache::preloadRelations();
    WeaponTreeCache::loadCache();
    BuildBranchCaches::loadCache();
    UserBuild::setTemplateSourceLookup(&BuildBranchCaches::getTemplateSourceDecor);
    ArtianWeaponOps::install({[](std::int64_t id) { return isArtianBaseId(id); }, nullptr});
    persist::sp = std::make_shared<MemoryPreferencesStore>();
    AppPersist::init();
    return true;
  }();
  return loaded;
}

#define REQUIRE_EDITOR_DATA_SET() \
  if (!loadEditorDataSet()) GTEST_SKIP() << "no generated default set: build the dataset_default target"
