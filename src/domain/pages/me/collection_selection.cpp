/*
 * Keeps the selected ids in a vector that is searched linearly; toggle() appends or erases one id,
 * and take() moves the whole vector out, leaving the selection empty.
 */
#include "domain/pages/me/collection_selection.h"

#include <algorithm>

bool CollectionSelection::contains(std::int64_t id) const {
  return std::find(ids_.begin(), ids_.end(), id) != ids_.end();
}

void CollectionSelection::toggle(std::int64_t id) {
  const auto it = std::find(ids_.begin(), ids_.end(), id);
  if (it != ids_.end()) {
    ids_.erase(it);
  } else {
    ids_.push_back(id);
  }
}

void CollectionSelection::toggleAll(const std::vector<std::int64_t>& all) {
  // Only the sizes are compared: with 3 of 3 selected a tap clears, and with 2 of 3 it copies all
  // three.
  const bool equal = ids_.size() == all.size();
  ids_.clear();
  if (!equal) ids_ = all;
}

std::vector<std::int64_t> CollectionSelection::take() {
  std::vector<std::int64_t> out = std::move(ids_);
  // A moved-from vector is valid but not sure to be empty, so it is cleared explicitly.
  ids_.clear();
  return out;
}
