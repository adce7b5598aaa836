// Atlas pictures multiplied by a colour, made once and kept while the atlas lives.
//
// Batches draw tinted sprites with these: a picture whose RGB is multiplied by the tint (alpha
// kept) drawn at the tint's opacity is the modulate blend of a colour over a texture. The cache
// is bounded in bytes and drops the least recently used pictures first.
#pragma once

#include <QtCore/QRect>
#include <QtGui/QPixmap>
#include <QtGui/QRgb>

#include <cstdint>
#include <list>
#include <unordered_map>

class TintCache {
 public:
  explicit TintCache(std::int64_t budgetBytes = 48ll << 20) : budget_(budgetBytes) {}

  // The part `frame` of `atlas` with its RGB multiplied by `rgb`'s (the tint's alpha is ignored).
  QPixmap tinted(const QPixmap& atlas, QRect frame, QRgb rgb);
  void clear();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Key {
    int x, y, w, h;
    QRgb rgb;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const noexcept;
  };
  struct Entry {
    QPixmap pixmap;
    std::list<Key>::iterator use;
  };

  std::int64_t budget_;
  std::int64_t bytes_ = 0;
  std::list<Key> uses_;  // most recent first
  std::unordered_map<Key, Entry, KeyHash> entries_;
};
