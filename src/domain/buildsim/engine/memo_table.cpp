/*
 * Stores int64 values under byte-string keys. MemoKey collects the bytes and hashes them, and
 * MemoTable keeps each key in a bucket of kWays adjacent slots, with short keys inline and long
 * ones in a shared arena. A lookup matches on hash, length and bytes together, so only equal keys
 * share an entry. The table doubles while its byte limit allows; after that, a full bucket
 * overwrites one of its ways.
 */
#include "domain/buildsim/engine/memo_table.h"

#include <cstring>

void MemoKey::grow() {
  bytes_.resize(2 * bytes_.size());
}

std::uint64_t MemoKey::hash() const {
  // 64-bit multiply-xorshift over eight bytes at a time.
  constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ULL;
  // Seeding with the length makes keys that differ only by trailing zero bytes hash differently,
  // since the tail below is zero-padded.
  std::uint64_t h = size_ * kMul;
  std::size_t i = 0;
  for (; i + 8 <= size_; i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes_.data() + i, 8);
    h = (h ^ word) * kMul;
    h ^= h >> 29;
  }
  std::uint64_t tail = 0;
  if (i < size_) std::memcpy(&tail, bytes_.data() + i, size_ - i);
  h = (h ^ tail) * kMul;
  h ^= h >> 32;
  return h;
}

bool MemoTable::matches(const Slot& slot, std::span<const std::uint8_t> key, std::uint64_t hash) const {
  if (slot.hash != hash || slot.length != key.size()) return false;
  const std::uint8_t* stored = key.size() <= kInline ? slot.key : arena_.data() + slot.offset;
  return std::memcmp(stored, key.data(), key.size()) == 0;
}

const std::int64_t* MemoTable::find(const MemoKey& key, std::uint64_t hash) const {
  if (slots_.empty()) return nullptr;
  const std::size_t bucket = bucketOf(hash);
  for (std::size_t w = 0; w < kWays; ++w) {
    const Slot& slot = slots_[bucket + w];
    // Ways fill in order and are never cleared, so an empty way means the key is not in the rest
    // of the bucket.
    if (slot.length == 0) return nullptr;
    if (matches(slot, key.bytes(), hash)) return &slot.value;
  }
  return nullptr;
}

void MemoTable::insert(const MemoKey& key, std::uint64_t hash, std::int64_t value) {
  const auto bytes = key.bytes();
  if (bytes.empty() || bytes.size() > UINT32_MAX) return;
  if (find(key, hash)) return;
  const bool isLong = bytes.size() > kInline;
  // Long keys stop being stored once the arena would pass a quarter of the byte limit or a 32-bit
  // offset.
  if (isLong &&
      (arena_.size() + bytes.size() > byteLimit_ / 4 || arena_.size() + bytes.size() > UINT32_MAX)) {
    return;
  }
  // Half full: grow while the limit allows.
  if (2 * (count_ + 1) > slots_.size() &&
      2 * std::max<std::size_t>(slots_.size(), 512) * sizeof(Slot) <= byteLimit_) {
    grow();
  }
  if (slots_.empty()) return;
  Slot slot;
  slot.hash = hash;
  slot.value = value;
  slot.length = static_cast<std::uint32_t>(bytes.size());
  if (isLong) {
    slot.offset = static_cast<std::uint32_t>(arena_.size());
    arena_.insert(arena_.end(), bytes.begin(), bytes.end());
  } else {
    std::memcpy(slot.key, bytes.data(), bytes.size());
  }
  place(slot);
}

void MemoTable::place(const Slot& slot) {
  const std::size_t bucket = bucketOf(slot.hash);
  for (std::size_t w = 0; w < kWays; ++w) {
    if (slots_[bucket + w].length == 0) {
      slots_[bucket + w] = slot;
      ++count_;
      return;
    }
  }
  // Full: the newest key takes a way picked by its hash's high bits.
  slots_[bucket + (slot.hash >> 62) % kWays] = slot;
}

void MemoTable::grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
  count_ = 0;
  for (const Slot& slot : old) {
    if (slot.length != 0) place(slot);
  }
}
