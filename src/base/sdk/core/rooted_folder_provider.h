// Per-user folders below one root folder: what tests and tools install in place of the
// platform's standard locations, so nothing they do touches the real user's folders.
#pragma once

#include <filesystem>

#include "base/sdk/core/config_manager.h"

class RootedFolderProvider : public FolderProvider {
 public:
  explicit RootedFolderProvider(std::filesystem::path root) : root_(std::move(root)) {}

  // root/tmp, created owner-only.
  std::filesystem::path temporaryFolder() override;
  // root/support (created by ConfigManager::initPath with its "assets" folder).
  std::filesystem::path applicationSupportFolder() override;
  // root/documents (only looked up).
  std::filesystem::path documentsFolder() override;
  // root/pictures (only looked up).
  std::filesystem::path picturesFolder() override;

  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};
