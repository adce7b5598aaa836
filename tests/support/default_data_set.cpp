/*
 * Installs the generated default data set for tests without the program's start-up: configuration,
 * languages, tables and the caches that saved builds need. It returns false when the bundle was
 * never generated. It skips the reload while that same root is still installed.
 */
#include "default_data_set.h"

#include <filesystem>
#include <memory>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/memory_preferences_store.h"
#include "base/sdk/data/asset_bundle.h"
#include "base/sdk/data/data_set_inputs.h"
#include "base/sdk/data/i18n_manager.h"
#include "domain/buildsim/coordinator/build_branch_caches.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/persist.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/weapon_tree_cache.h"
#include "support/scratch_folder.h"

bool loadDefaultDataSet() {
  const std::filesystem::path root = std::filesystem::path(OLLARO_BUILD_ROOT) / "assets";
  if (!std::filesystem::exists(root / "data" / "bundle.bd")) return false;
  // Loaded once per process, and again only when a test installed another set since.
  static bool loaded = false;
  // Another test may have installed a different bundle, so the flag alone is not enough; the
  // installed root must also match.
  if (loaded && AssetBundle::installed() && AssetBundle::installed()->root() == root) return true;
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
  // Runs after the data and i18n reloads, so the caches reset here start from the set just loaded.
  Local::resetCaches();
  Cache::setTableSource(nullptr);
  Cache::tables = {};
  Cache::preloadRelations();
  WeaponTreeCache::loadCache();
  BuildBranchCaches::loadCache();
  UserBuild::setTemplateSourceLookup(&BuildBranchCaches::getTemplateSourceDecor);
  persist::sp = std::make_shared<MemoryPreferencesStore>();
  AppPersist::init();
  // Set only after every step has run, so a throw midway makes the next call load again.
  loaded = true;
  return true;
}
