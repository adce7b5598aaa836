/*
 * Checks that the temporary folder lies under XDG_CACHE_HOME, in the application-named folder's
 * tmp, and is made owner-only even when an earlier run left it readable by group and others, and
 * that the support folder lies under XDG_DATA_HOME.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/sdk/platform/standard_folder_provider.h"
#include "support/qt_app.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(StandardFolders, TemporaryFolderIsPerUserAndOwnerOnly) {
  // The Qt application must exist before its name builds the expected path.
  testApp();
  const auto root = freshTestFolder();
  ::setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  StandardFolderProvider provider;
  // A folder left with wider rights by an earlier run is tightened.
  const auto expected = fs::path(root / "cache" / QCoreApplication::applicationName().toStdString() / "tmp");
  fs::create_directories(expected);
  fs::permissions(expected, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);

  const auto tmp = provider.temporaryFolder();
  EXPECT_EQ(tmp, expected);
  EXPECT_EQ(fs::status(tmp).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_TRUE(provider.applicationSupportFolder().string().starts_with((root / "data").string()));
}

}  // namespace
