#include "ui/game/widgets/dialog_share/share_sheet.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QFutureWatcher>
#include <QtCore/QMimeData>
#include <QtCore/QScopeGuard>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include <filesystem>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/preferences_store.h"
#include "base/sdk/service/dizezo.h"
#include "domain/gamedata/local.h"
#include "ui/kit/shared_game.h"
#include "ui/shell/file_picker.h"

namespace {

std::shared_ptr<ShareSheet>& installed() {
  static std::shared_ptr<ShareSheet> sheet;
  return sheet;
}

// The preference holding the folder of the build picture last imported or saved.
constexpr const char* kPictureFolderKey = "build_picture_folder";

QString folderText(const std::filesystem::path& folder) {
  return QString::fromStdString(folder.string());
}

// Puts a copy of `path` where the user chose, replacing a file there (the save dialog asked).
bool copyTo(const QString& path, const QString& target) {
  if (QFileInfo(path).absoluteFilePath() == QFileInfo(target).absoluteFilePath()) return true;
  if (QFileInfo::exists(target) && !QFile::remove(target)) return false;
  return QFile::copy(path, target);
}

void say(const char* key, const char* def, const QString& path = {}) {
  SharedGame::showWarning(
      QString::fromStdString(Local::tr(key, {.args = FormatArgs{path.toStdString()}, .def = def})));
}

}  // namespace

ShareSheet& ShareSheet::current() {
  static DesktopShareSheet desktop;
  return installed() ? *installed() : desktop;
}

void ShareSheet::install(std::shared_ptr<ShareSheet> sheet) {
  installed() = std::move(sheet);
}

QString DesktopShareSheet::defaultFolder() {
  for (const std::filesystem::path& f : {ConfigManager::picFolder, ConfigManager::docFolder}) {
    if (!f.empty() && QFileInfo(folderText(f)).isDir()) return folderText(f);
  }
  return QDir::homePath();
}

QString DesktopShareSheet::suggestedSavePath(const QString& path) {
  return QDir(defaultFolder()).filePath(QFileInfo(path).fileName());
}

QString DesktopShareSheet::pictureFolder() {
  if (const auto kept = Dizezo::preferences().getString(kPictureFolderKey)) {
    const QString folder = QString::fromStdString(*kept);
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
  }
  return defaultFolder();
}

void DesktopShareSheet::rememberPictureFolder(const QString& path) {
  Dizezo::preferences().setString(kPictureFolderKey, QFileInfo(path).absolutePath().toStdString());
}

void DesktopShareSheet::shareFile(const QString& path, const QString& subject) {
  const QFileInfo file(path);
  if (QClipboard* clipboard = QGuiApplication::clipboard()) {
    // The picture itself, not the file's address: the file is gone once the share has ended.
    auto* data = new QMimeData();
    const QImage picture(path);
    if (!picture.isNull()) data->setImageData(picture);
    data->setText(subject);
    clipboard->setMimeData(data);
  }
  // Owned by the application: the answer may come after the share dialog has closed.
  auto* watcher = new QFutureWatcher<std::optional<std::string>>(QCoreApplication::instance());
  QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, path] {
    watcher->deleteLater();
    const std::optional<std::string> chosen =
        watcher->future().resultCount() > 0 ? watcher->result() : std::nullopt;
    const QString target = chosen ? QString::fromStdString(*chosen) : QString();
    // The share ends with this answer, whatever it is; a copy saved over the file itself stays.
    const auto removeFile = qScopeGuard([&] {
      if (target.isEmpty() || QFileInfo(path).absoluteFilePath() != QFileInfo(target).absoluteFilePath()) {
        QFile::remove(path);
      }
    });
    if (!chosen) return say("loc_qyrn_share_copied", "图片已复制到剪贴板");
    if (!copyTo(path, target)) return say("loc_qyrn_share_save_failed", "图片未能保存到 %s", target);
    rememberPictureFolder(target);
    say("loc_qyrn_share_saved_to", "图片已保存到 %s，并已复制到剪贴板", target);
  });
  watcher->setFuture(FilePicker::current().pickSavePath(suggestedSavePath(path), file.suffix()));
}
