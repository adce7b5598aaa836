#include "ui/game/widgets/build_card/card_background.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtGui/QImageReader>

#include <optional>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/logger.h"
#include "ui/kit/asset_image_cache.h"
#include "ui/kit/asset_paths.h"

namespace {

// Larger pictures are kept at this size: the card never shows more (a full-screen card on a
// large screen included), and smaller pictures paint faster.
constexpr QSize kKeptSize(2560, 1440);

struct Decoded {
  QString path;
  qint64 size = -1;
  QDateTime modified;
  QImage image;  // null: the file did not decode
};

std::optional<Decoded>& decoded() {
  static std::optional<Decoded> value;
  return value;
}

QImage decode(const QString& path) {
  QImageReader reader(path);
  reader.setDecideFormatFromContent(true);
  reader.setAutoTransform(true);
  QImage image = reader.read();
  if (image.isNull()) {
    Logger::get("BuildCard")
        .warning("custom card background " + path.toStdString() +
                 " not shown: " + reader.errorString().toStdString());
    return {};
  }
  if (image.width() > kKeptSize.width() || image.height() > kKeptSize.height()) {
    image = image.scaled(kKeptSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage custom() {
  const QString path = CardBackground::customPath();
  if (path.isEmpty()) return {};
  const QFileInfo info(path);
  if (!info.isFile()) return {};
  std::optional<Decoded>& kept = decoded();
  if (!kept || kept->path != path || kept->size != info.size() || kept->modified != info.lastModified()) {
    kept = Decoded{path, info.size(), info.lastModified(), decode(path)};
  }
  return kept->image;
}

}  // namespace

QString CardBackground::customPath() {
  // Before the folders are known there is no user picture (never a file in the working folder).
  if (ConfigManager::libFolder.empty()) return {};
  return QString::fromStdString((ConfigManager::libFolder / "custombg.png").string());
}

QImage CardBackground::wallpaper() {
  return AssetImageCache::load(AssetPaths::filePath("game_logo/wallpaper.jpg"));
}

bool CardBackground::customUsable() {
  return !custom().isNull();
}

QImage CardBackground::load(int customBg) {
  if (customBg != 0) {
    const QImage picture = custom();
    if (!picture.isNull()) return picture;
  }
  return wallpaper();
}
