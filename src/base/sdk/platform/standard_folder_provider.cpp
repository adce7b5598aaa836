/*
 * Maps each folder kind to Qt's per-user writable standard location and turns it into a filesystem
 * path, throwing std::runtime_error when the system names none. The temporary folder is created on
 * every call, and the pictures folder falls back to documents.
 */
#include "base/sdk/platform/standard_folder_provider.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>

#include <stdexcept>

namespace {

std::filesystem::path location(QStandardPaths::StandardLocation which) {
  const QString dir = QStandardPaths::writableLocation(which);
  if (dir.isEmpty()) throw std::runtime_error("no per-user folder of this kind on this system");
  // encodeName gives the path in the file system's own encoding, so names outside ASCII still
  // resolve.
  return std::filesystem::path(QFile::encodeName(dir).toStdString());
}

}  // namespace

std::filesystem::path StandardFolderProvider::temporaryFolder() {
  auto folder = location(QStandardPaths::CacheLocation) / "tmp";
  // Succeeds quietly when the folder already exists, and throws std::filesystem::filesystem_error
  // when it cannot be made.
  std::filesystem::create_directories(folder);
  // Also tightens a folder that an earlier run or another tool created with wider rights.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
  return folder;
}

std::filesystem::path StandardFolderProvider::applicationSupportFolder() {
  return location(QStandardPaths::AppDataLocation);
}

std::filesystem::path StandardFolderProvider::documentsFolder() {
  return location(QStandardPaths::DocumentsLocation);
}

std::filesystem::path StandardFolderProvider::picturesFolder() {
  // Checked here first, so a system without a pictures location gets the documents folder instead
  // of location's exception.
  if (QStandardPaths::writableLocation(QStandardPaths::PicturesLocation).isEmpty()) return documentsFolder();
  return location(QStandardPaths::PicturesLocation);
}
