#include "domain/buildsim/engine/shared_memo_table.h"

SharedMemoTable::SharedMemoTable(std::size_t byteLimit) {
  for (auto& stripe : stripes_) stripe = std::make_unique<Stripe>(byteLimit / kStripes);
}

// Neither waits for a stripe another thread holds: a lookup it misses, or an entry it leaves
// out, costs the search only the work the entry would have saved, while a wait could last a
// whole time slice of a thread that the system took off its core while it held the stripe.
bool SharedMemoTable::contains(const MemoKey& key, std::uint64_t hash) {
  Stripe& stripe = stripeOf(hash);
  std::unique_lock lock(stripe.mutex, std::try_to_lock);
  return lock.owns_lock() && stripe.table.find(key, hash) != nullptr;
}

void SharedMemoTable::insert(const MemoKey& key, std::uint64_t hash) {
  Stripe& stripe = stripeOf(hash);
  std::unique_lock lock(stripe.mutex, std::try_to_lock);
  if (lock.owns_lock()) stripe.table.insert(key, hash, 0);
}
