/*
 * Holds the four per-user folder paths as static members, filled by initPath from an installed
 * FolderProvider; setFolderProvider must run first, or initPath throws.
 */
#include "base/sdk/core/config_manager.h"

#include <stdexcept>

#include "base/sdk/core/logger.h"

std::filesystem::path ConfigManager::tmpFolder;
std::filesystem::path ConfigManager::libFolder;
std::filesystem::path ConfigManager::docFolder;
std::filesystem::path ConfigManager::picFolder;

namespace {

// Function-local, so it is built on first use, whatever order the statics start in.
std::shared_ptr<FolderProvider>& installedProvider() {
  static std::shared_ptr<FolderProvider> provider;
  return provider;
}

}  // namespace

Logger& ConfigManager::log() {
  return Logger::get("ConfigManager");
}

void ConfigManager::setFolderProvider(std::shared_ptr<FolderProvider> provider) {
  installedProvider() = std::move(provider);
}

void ConfigManager::initPath() {
  const auto provider = installedProvider();
  if (!provider) throw std::logic_error("ConfigManager::initPath: no folder provider installed");
  tmpFolder = provider->temporaryFolder();
  log().fine("临时目录路径获取成功");
  libFolder = provider->applicationSupportFolder();
  // Throws filesystem_error when the folder cannot be made; docFolder and picFolder are then not
  // set.
  std::filesystem::create_directories(libFolder / "assets");
  log().fine("资源库目录路径获取成功");
  docFolder = provider->documentsFolder();
  log().fine("文档目录路径获取成功");
  picFolder = provider->picturesFolder();
}
