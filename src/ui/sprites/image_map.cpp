/*
 * Loads atlas pictures either from QPixmapCache or by decoding the file in a QtConcurrent task,
 * then records them in images_ and passes them to done. Both paths deliver through context's event
 * loop, never inside loadImage itself. cacheKey_ holds only the last path found in or put into the
 * process cache, and dispose removes that entry along with the local map.
 */
#include "ui/sprites/image_map.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QFuture>
#include <QtGui/QImageReader>
#include <QtGui/QPixmapCache>

#include <utility>

#include "ui/kit/when_finished.h"

namespace {

struct Decoded {
  QImage image;
  QString error;
};

Decoded decodeFile(const QString& file) {
  QImageReader reader(file);
  Decoded out;
  out.image = reader.read();
  // A null image means the read failed; errorString then holds the reason that done receives.
  if (out.image.isNull()) {
    out.error = reader.errorString();
  } else if (out.image.format() != QImage::Format_ARGB32_Premultiplied) {
    // The raster engine draws premultiplied pictures fastest; convert here, off the interface thread.
    out.image.convertTo(QImage::Format_ARGB32_Premultiplied);
  }
  return out;
}

}  // namespace

void ImageMap::loadImage(const QString& path, QObject* context,
                         std::function<void(QPixmap, QString error)> done) {
  QPixmap cached;
  if (QPixmapCache::find(path, &cached)) {
    // Still asynchronous: the caller goes on first, as with a decode.
    QMetaObject::invokeMethod(
        context,
        [this, path, cached, done = std::move(done)] {
          images_[path] = cached;
          cacheKey_ = path;
          done(cached, {});
        },
        Qt::QueuedConnection);
    return;
  }
  const QString file = root_ + "/" + path;
  whenFinished(context, QtConcurrent::run(decodeFile, file),
               [this, path, done = std::move(done)](Decoded decoded) {
                 // A failed decode is not stored in images_, so operator[] still answers none for
                 // that path.
                 if (decoded.image.isNull()) {
                   done(QPixmap(), decoded.error);
                   return;
                 }
                 QPixmap pixmap = QPixmap::fromImage(std::move(decoded.image));
                 images_[path] = pixmap;
                 // A picture above the cache's limit is simply not kept there.
                 if (QPixmapCache::insert(path, pixmap)) cacheKey_ = path;
                 done(pixmap, {});
               });
}

std::optional<QPixmap> ImageMap::operator[](const QString& path) const {
  const auto it = images_.find(path);
  if (it == images_.end()) return std::nullopt;
  return it->second;
}

void ImageMap::dispose() {
  images_.clear();
  // Only the last cached path is evicted; pictures this map cached under earlier paths stay in
  // QPixmapCache.
  if (!cacheKey_.isEmpty()) QPixmapCache::remove(cacheKey_);
  cacheKey_.clear();
}
