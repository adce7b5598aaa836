#include "domain/buildsim/engine/shared_memo_table.h"

SharedMemoTable::SharedMemoTable(std::size_t byteLimit) {
  for (auto& stripe : stripes_) stripe = std::make_unique<Stripe>(byteLimit / kStripes);
}

bool SharedMemoTable::contains(const MemoKey& key, std::uint64_t hash) {
  Stripe& stripe = stripeOf(hash);
  std::lock_guard lock(stripe.mutex);
  return stripe.table.find(key, hash) != nullptr;
}

void SharedMemoTable::insert(const MemoKey& key, std::uint64_t hash) {
  Stripe& stripe = stripeOf(hash);
  std::lock_guard lock(stripe.mutex);
  stripe.table.insert(key, hash, 0);
}
