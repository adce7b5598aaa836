#include "domain/buildsim/engine/failed_solve_table.h"

#include <algorithm>

void FailedSolveTable::insert(const FailedSolveKey& key) {
  if (contains(key)) return;
  // Half full: grow while the limit allows.
  if (2 * (count_ + 1) > buckets_.size() * kWays &&
      2 * std::max<std::size_t>(buckets_.size(), 256) * sizeof(Bucket) <= byteLimit_) {
    grow();
  }
  if (buckets_.empty()) return;
  place(key);
}

void FailedSolveTable::place(const FailedSolveKey& key) {
  Bucket& bucket = buckets_[indexOf(key)];
  for (FailedSolveKey& way : bucket.ways) {
    if (way.hi == 0) {
      way = key;
      ++count_;
      return;
    }
  }
  // Full: the newest key takes a way picked by bits of its hash the bucket index does not use.
  bucket.ways[(hashOf(key) >> 60) % kWays] = key;
}

void FailedSolveTable::grow() {
  std::vector<Bucket> old = std::move(buckets_);
  buckets_.assign(old.empty() ? 256 : old.size() * 2, Bucket{});
  count_ = 0;
  for (const Bucket& bucket : old) {
    for (const FailedSolveKey& way : bucket.ways) {
      if (way.hi != 0) place(way);
    }
  }
}
