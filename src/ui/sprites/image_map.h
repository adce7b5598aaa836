// Loads atlas images from the asset folder, decoding them off the interface thread.
//
// The file is read and decoded by QImageReader in a worker task (under Qt's allocation limit, so a
// huge or broken file fails instead of exhausting memory) and becomes a QPixmap on the interface
// thread, where the completion runs. Loaded pictures also go into the process's pixmap cache under
// their path, so a second map view finds the icon atlas decoded; dispose evicts that entry.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtGui/QPixmap>

#include <functional>
#include <map>
#include <optional>

class QObject;

class ImageMap {
 public:
  explicit ImageMap(QString assetRoot) : root_(std::move(assetRoot)) {}

  // Loads `path` (below the asset folder). `done` runs on the interface thread, with the picture,
  // or with a null picture and the reason; never once `context` is gone.
  void loadImage(const QString& path, QObject* context, std::function<void(QPixmap, QString error)> done);

  // A loaded picture by path, or none.
  std::optional<QPixmap> operator[](const QString& path) const;

  void dispose();

 private:
  QString root_;
  std::map<QString, QPixmap> images_;
  QString cacheKey_;
};
