/*
 * Decodes picture files once and keeps them, with their tinted variants, in one process-wide cache
 * limited by decoded size in kilobytes. Both the plain and the tinted pictures are stored in the
 * same cache under different keys. A tinted picture is made from the cached plain one.
 */
#include "ui/kit/asset_image_cache.h"

#include <QtCore/QCache>
#include <QtCore/QFileInfo>
#include <QtGui/QImageReader>

namespace {

// Costs in kilobytes; 96 MB of decoded pictures is far beyond what the pages show at once.
constexpr int kCacheKb = 96 * 1024;

QCache<QString, QImage>& cache() {
  static QCache<QString, QImage> c(kCacheKb);
  return c;
}

// The cost is at least 1, so no picture counts as free; a 64×64 ARGB32 picture is 16384 bytes,
// which costs 16.
int costKb(const QImage& image) {
  return qMax<int>(1, static_cast<int>(image.sizeInBytes() / 1024));
}

// The newline and the suffix ('s' or 'm') keep a tint key apart from a plain path key and from the
// other mode's key.
QString tintKey(const QString& path, const QColor& color, TintMode mode) {
  return path + '\n' + QString::number(color.rgba(), 16) + (mode == TintMode::sourceIn ? 's' : 'm');
}

}  // namespace

QImage AssetImageCache::load(const QString& path) {
  if (QImage* hit = cache().object(path)) return *hit;
  // Failures are not inserted, so each call tries the file again.
  if (!QFileInfo(path).isFile()) return {};
  QImageReader reader(path);
  QImage image = reader.read();
  if (image.isNull()) return {};
  // Converting before inserting means every caller gets the same premultiplied format.
  if (image.format() != QImage::Format_ARGB32_Premultiplied) {
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
  cache().insert(path, new QImage(image), costKb(image));
  return image;
}

QImage AssetImageCache::loadTinted(const QString& path, const std::optional<QColor>& color, TintMode mode) {
  // With no colour, or an invalid one, the result is the plain picture.
  if (!color || !color->isValid()) return load(path);
  const QString key = tintKey(path, *color, mode);
  if (QImage* hit = cache().object(key)) return *hit;
  const QImage plain = load(path);
  if (plain.isNull()) return {};
  QImage tinted = tintImage(plain, *color, mode);
  cache().insert(key, new QImage(tinted), costKb(tinted));
  return tinted;
}

void AssetImageCache::clear() {
  cache().clear();
}
