// The per-user folders of the platform's standard locations.
#pragma once

#include <filesystem>

#include "base/sdk/core/config_manager.h"

class StandardFolderProvider : public FolderProvider {
 public:
  // A "tmp" folder below the user's own cache location, created owner-only. Not the shared
  // system temporary folder: the log files kept there name the account and its actions.
  std::filesystem::path temporaryFolder() override;
  // The application's data location (data sets, extracted assets).
  std::filesystem::path applicationSupportFolder() override;
  // The user's documents folder.
  std::filesystem::path documentsFolder() override;
  // The user's pictures folder; the documents folder on a system that names none.
  std::filesystem::path picturesFolder() override;
};
