#include "installed_set.h"

#include <filesystem>
#include <string>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/data/asset_bundle.h"
#include "base/sdk/data/data_set_inputs.h"
#include "base/sdk/data/i18n_manager.h"
#include "domain/buildsim/coordinator/build_branch_caches.h"
#include "domain/gamedata/cache.h"

bool installedSetLoaded(std::string_view scratch) {
  static const bool loaded = [scratch] {
    if (!haveInstalledSet()) return false;
    Logger::setRootLevel(LogLevel::INFO);
    setConsoleSink([](std::string_view) {});
    ConfigManager::libFolder = kBuildRoot / "bench_scratch" / std::string(scratch);
    std::filesystem::remove_all(ConfigManager::libFolder);
    std::filesystem::create_directories(ConfigManager::libFolder / "assets");
    AssetBundle::setInstalledRoot(kBuildRoot);
    ConfigManager::inputs.dataLang = "cht";
    ConfigManager::reloadData();
    I18nManager::reloadI18n();
    Cache::setTableSource(&ConfigManager::getTable);
    Cache::preloadRelations();
    BuildBranchCaches::loadCache();
    return true;
  }();
  return loaded;
}
