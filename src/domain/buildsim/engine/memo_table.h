// What a search has learnt about its own states, keyed by the exact encoding of everything the
// state's outcome depends on: a hash table from byte keys to one integer. Keys are written with
// MemoKey (each number as a zigzag varint, so small numbers take one byte) and compared byte for
// byte, so two states share an entry only when their keys are equal.
//
// The table grows up to `byteLimit` bytes; past that a new key takes the place of an older one
// in its bucket. It only saves work, so a forgotten entry makes the search slower, never
// different.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

class MemoKey {
 public:
  MemoKey() : bytes_(128) {}

  void clear() { size_ = 0; }
  // Inline in the searches' hot paths: the growth is out of line.
  [[gnu::always_inline]] void add(std::int64_t value) {
    // A varint of 64 bits takes at most ten bytes.
    if (size_ + 10 > bytes_.size()) [[unlikely]] grow();
    auto rest = (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
    std::uint8_t* out = bytes_.data() + size_;
    while (rest >= 0x80) {
      *out++ = static_cast<std::uint8_t>(rest | 0x80);
      rest >>= 7;
    }
    *out++ = static_cast<std::uint8_t>(rest);
    size_ = static_cast<std::size_t>(out - bytes_.data());
  }
  std::span<const std::uint8_t> bytes() const { return {bytes_.data(), size_}; }
  std::uint64_t hash() const;

 private:
  void grow();

  std::vector<std::uint8_t> bytes_;
  std::size_t size_ = 0;
};

class MemoTable {
 public:
  explicit MemoTable(std::size_t byteLimit) : byteLimit_(byteLimit) {}

  // The value stored under the key, or null.
  const std::int64_t* find(const MemoKey& key, std::uint64_t hash) const;
  // Stores the value under the key, when it has none.
  void insert(const MemoKey& key, std::uint64_t hash, std::int64_t value);

  std::size_t size() const { return count_; }
  // Memory the table holds: its slots and its long keys.
  std::size_t bytes() const { return slots_.capacity() * sizeof(Slot) + arena_.capacity(); }

 private:
  // One cache line: a short key is kept in the slot itself, a longer one in the arena (which is
  // never reclaimed; long keys are rare).
  static constexpr std::size_t kInline = 40;
  static constexpr std::size_t kWays = 4;
  struct Slot {
    std::uint64_t hash = 0;
    std::int64_t value = 0;
    // 0 for a free slot (no key is empty).
    std::uint32_t length = 0;
    std::uint32_t offset = 0;
    std::uint8_t key[kInline] = {};
  };

  bool matches(const Slot& slot, std::span<const std::uint8_t> key, std::uint64_t hash) const;
  std::size_t bucketOf(std::uint64_t hash) const { return (hash & (slots_.size() / kWays - 1)) * kWays; }
  // Puts a slot into the table, in place of another of its bucket when the bucket is full.
  void place(const Slot& slot);
  void grow();

  std::vector<Slot> slots_;
  std::vector<std::uint8_t> arena_;
  std::size_t count_ = 0;
  std::size_t byteLimit_;
};
