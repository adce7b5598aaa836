/*
 * Finds the asset folder, checks picture names and builds file paths under that folder. The folder
 * is found on first use unless setRoot has given one. A name that fails the check becomes
 * kQuestionMark, and each distinct refused name is logged only once.
 */
#include "ui/kit/asset_paths.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <mutex>
#include <set>

#include "base/sdk/core/logger.h"

namespace {

QString& rootFolder() {
  static QString folder;
  return folder;
}

// The first candidate that has a "base" subfolder wins; for an executable in /opt/x/bin the first
// candidate is /opt/x/share/ollaro/assets. When none has one, that first candidate is returned
// even though it is missing.
QString defaultRoot() {
  const QString dir = QCoreApplication::applicationDirPath();
  const QStringList candidates = {dir + "/../share/ollaro/assets", dir + "/assets", dir + "/../assets",
                                  dir + "/../../assets", dir + "/../../../assets"};
  for (const QString& c : candidates) {
    if (QFileInfo(c + "/base").isDir()) return QDir::cleanPath(c);
  }
  return QDir::cleanPath(candidates.front());
}

// The set is guarded by the mutex, and the log line is written after the lock is released. The set
// keeps every distinct refused name.
void logUnsafeOnce(const QString& name) {
  static std::mutex mutex;
  static std::set<QString> seen;
  {
    std::lock_guard lock(mutex);
    if (!seen.insert(name).second) return;
  }
  Logger::get("kit.assets").warning("picture name refused: \"" + name.left(80).toStdString() + "\"");
}

}  // namespace

QString AssetPaths::root() {
  // An empty folder means none is known yet, so it is looked up again.
  if (rootFolder().isEmpty()) rootFolder() = defaultRoot();
  return rootFolder();
}

void AssetPaths::setRoot(const QString& folder) {
  rootFolder() = QDir::cleanPath(folder);
}

bool AssetPaths::isSafeName(QStringView name) {
  if (name.isEmpty() || name.startsWith('/')) return false;
  for (QChar c : name) {
    const char16_t u = c.unicode();
    const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' ||
                    u == '.' || u == '/' || u == '-';
    if (!ok) return false;  // also refuses "\" and the ":" of drive letters
  }
  // Any "..", even inside a segment such as "a..b", is refused, so a name cannot climb out of the
  // root.
  return !name.contains(u"..");
}

QString AssetPaths::resolve(const QString& name) {
  // An empty name falls back to kQuestionMark without a log line.
  if (name.isEmpty()) return kQuestionMark;
  if (!isSafeName(name)) {
    logUnsafeOnce(name);
    return kQuestionMark;
  }
  return name;
}

QString AssetPaths::pngPath(const QString& name) {
  return root() + "/" + resolve(name) + ".png";
}

QString AssetPaths::filePath(const QString& file) {
  // An unsafe name goes through pngPath, which ends in kQuestionMark's picture: "../x.png" gives
  // root + "/" + kQuestionMark + ".png".
  if (!isSafeName(file)) return pngPath(file);
  return root() + "/" + file;
}
