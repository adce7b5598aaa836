/*
 * Defines ConfigManager's three static folder paths, which start out empty, and its named logger.
 */
#include "sdk/core/config_manager.h"

#include "sdk/core/logger.h"

std::filesystem::path ConfigManager::tmpFolder;
std::filesystem::path ConfigManager::libFolder;
std::filesystem::path ConfigManager::docFolder;

Logger& ConfigManager::log() {
  return Logger::get("ConfigManager");
}
