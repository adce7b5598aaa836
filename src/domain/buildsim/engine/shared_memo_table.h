// A MemoTable that several threads read and fill at once: the keys are spread over stripes by
// their hash, each stripe a table of its own behind a lock of its own, so threads seldom wait
// for each other. It only saves work, as a MemoTable does.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "domain/buildsim/engine/memo_table.h"

class SharedMemoTable {
 public:
  explicit SharedMemoTable(std::size_t byteLimit);

  bool contains(const MemoKey& key, std::uint64_t hash);
  void insert(const MemoKey& key, std::uint64_t hash);

 private:
  static constexpr std::size_t kStripes = 64;
  struct Stripe {
    std::mutex mutex;
    MemoTable table;
    explicit Stripe(std::size_t byteLimit) : table(byteLimit) {}
  };
  // The table's buckets take the low bits of the hash; the stripe the high ones.
  Stripe& stripeOf(std::uint64_t hash) { return *stripes_[hash >> 58]; }

  std::array<std::unique_ptr<Stripe>, kStripes> stripes_;
};
