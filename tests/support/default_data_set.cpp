#include "default_data_set.h"

#include <filesystem>
#include <memory>

#include "buildsim/coordinator/build_branch_caches.h"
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

bool loadDefaultDataSet() {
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
    persist::sp = std::make_shared<MemoryPreferencesStore>();
    AppPersist::init();
    return true;
  }();
  return loaded;
}
