/*
 * Keeps tinted pictures in a hash map keyed by frame rectangle and tint RGB, with a list of keys
 * ordered by last use. Each entry holds its position in that list, so a hit moves it to the front
 * in constant time. A miss builds the picture, evicts from the back of the list until it fits the
 * byte budget, then inserts it at the front.
 */
#include "ui/sprites/tint_cache.h"

#include <QtGui/QImage>

std::size_t TintCache::KeyHash::operator()(const Key& k) const noexcept {
  // Folds the five key fields in order by xor then multiply; the alpha of rgb is masked off.
  std::uint64_t h = 1469598103934665603ull;
  for (std::uint64_t v : {std::uint64_t(k.x), std::uint64_t(k.y), std::uint64_t(k.w), std::uint64_t(k.h),
                          std::uint64_t(k.rgb & 0xFFFFFF)}) {
    h = (h ^ v) * 1099511628211ull;
  }
  return static_cast<std::size_t>(h);
}

QPixmap TintCache::tinted(const QPixmap& atlas, QRect frame, QRgb rgb) {
  // Alpha is masked off, so tints that differ only in alpha share one entry.
  const Key key{frame.x(), frame.y(), frame.width(), frame.height(), rgb & 0xFFFFFF};
  if (auto it = entries_.find(key); it != entries_.end()) {
    uses_.splice(uses_.begin(), uses_, it->second.use);
    return it->second.pixmap;
  }
  QImage image = atlas.copy(frame).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const int tr = qRed(rgb), tg = qGreen(rgb), tb = qBlue(rgb);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = line[x];
      // Premultiplied channels stay at or below alpha when multiplied by at most 1.
      line[x] = qRgba(qRed(p) * tr / 255, qGreen(p) * tg / 255, qBlue(p) * tb / 255, qAlpha(p));
    }
  }
  // Four bytes per pixel: a 64×32 frame costs 8192 bytes.
  const std::int64_t cost = std::int64_t(image.width()) * image.height() * 4;
  // Stops once the list is empty, so a picture larger than the whole budget is still stored,
  // alone.
  while (bytes_ + cost > budget_ && !uses_.empty()) {
    const auto old = entries_.find(uses_.back());
    bytes_ -= std::int64_t(old->second.pixmap.width()) * old->second.pixmap.height() * 4;
    entries_.erase(old);
    uses_.pop_back();
  }
  uses_.push_front(key);
  bytes_ += cost;
  auto [it, inserted] = entries_.emplace(key, Entry{QPixmap::fromImage(std::move(image)), uses_.begin()});
  return it->second.pixmap;
}

void TintCache::clear() {
  entries_.clear();
  uses_.clear();
  bytes_ = 0;
}
