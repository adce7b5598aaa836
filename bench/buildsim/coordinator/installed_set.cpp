#include "installed_set.h"

#include <unistd.h>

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
    // One folder per process: the tests of one executable run side by side in processes of
    // their own, and one clearing the folder under another made it fail.
    ConfigManager::libFolder =
        kBuildRoot / "bench_scratch" / (std::string(scratch) + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(ConfigManager::libFolder);
    static const struct Cleanup {
      std::filesystem::path folder;
      ~Cleanup() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
      }
    } cleanup{ConfigManager::libFolder};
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
