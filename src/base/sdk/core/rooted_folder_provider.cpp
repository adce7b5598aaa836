/*
 * Maps each folder to a fixed subfolder of root_. Only the temporary folder is created, and it is
 * given owner-only permissions on each call.
 */
#include "base/sdk/core/rooted_folder_provider.h"

std::filesystem::path RootedFolderProvider::temporaryFolder() {
  auto folder = root_ / "tmp";
  // These throwing overloads report a failure as std::filesystem::filesystem_error.
  std::filesystem::create_directories(folder);
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
  return folder;
}

std::filesystem::path RootedFolderProvider::applicationSupportFolder() {
  return root_ / "support";
}

std::filesystem::path RootedFolderProvider::documentsFolder() {
  return root_ / "documents";
}

std::filesystem::path RootedFolderProvider::picturesFolder() {
  return root_ / "pictures";
}
