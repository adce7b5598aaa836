// The decoration solves of one search that failed, each under a key of two machine words that
// packs everything the solve reads (SearchRun::packSolveKey). A lookup reads one cache line: the
// table is an array of buckets of four keys, indexed by a hash of the key, and compares whole
// keys, so two solves share an entry only when their inputs are equal.
//
// The table doubles up to `byteLimit` bytes; past that a new key takes the place of an older one
// in its bucket. It only saves work, so a forgotten key makes the search slower, never different.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct FailedSolveKey {
  std::uint64_t lo = 0;
  // Bit 63 is set in every key: a bucket way whose high word is 0 is free.
  std::uint64_t hi = 0;
  friend bool operator==(const FailedSolveKey&, const FailedSolveKey&) = default;
};

class FailedSolveTable {
 public:
  explicit FailedSolveTable(std::size_t byteLimit) : byteLimit_(byteLimit) {}

  bool contains(const FailedSolveKey& key) const {
    if (buckets_.empty()) return false;
    const Bucket& bucket = buckets_[indexOf(key)];
    for (const FailedSolveKey& way : bucket.ways) {
      if (way == key) return true;
      if (way.hi == 0) return false;
    }
    return false;
  }
  void insert(const FailedSolveKey& key);

  std::size_t size() const { return count_; }
  std::size_t bytes() const { return buckets_.capacity() * sizeof(Bucket); }

 private:
  static constexpr std::size_t kWays = 4;
  struct alignas(64) Bucket {
    FailedSolveKey ways[kWays];
  };

  static std::uint64_t hashOf(const FailedSolveKey& key) {
    std::uint64_t h = (key.lo ^ (key.hi * 0x9E3779B97F4A7C15ULL)) * 0xC2B2AE3D27D4EB4FULL;
    return h ^ (h >> 31);
  }
  std::size_t indexOf(const FailedSolveKey& key) const {
    return static_cast<std::size_t>(hashOf(key)) & (buckets_.size() - 1);
  }
  // Puts a key into its bucket, in place of an older one when the bucket is full.
  void place(const FailedSolveKey& key);
  void grow();

  std::vector<Bucket> buckets_;
  std::size_t count_ = 0;
  std::size_t byteLimit_;
};
