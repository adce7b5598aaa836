/*
 * Keeps preferences as key–value pairs in insertion order with linear lookup, and counts only
 * calls that changed something as writes.
 */
#include "base/sdk/core/memory_preferences_store.h"

#include <algorithm>

std::optional<PreferenceValue> MemoryPreferencesStore::value(const std::string& key) const {
  const auto it =
      std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == key; });
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

// A whole batch counts as at most one write. A repeated key in the batch finds the entry just
// added, so two equal pairs for a new key make one write.
void MemoryPreferencesStore::setValues(const std::vector<std::pair<std::string, PreferenceValue>>& values) {
  bool changed = false;
  for (const auto& entry : values) {
    // A named reference, not a structured binding: clang before 16 cannot capture those.
    const std::string& key = entry.first;
    const PreferenceValue& v = entry.second;
    const auto it =
        std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == key; });
    if (it == entries_.end()) {
      entries_.emplace_back(key, v);
      changed = true;
    } else if (it->second != v) {
      it->second = v;
      changed = true;
    }
  }
  if (changed) ++writes_;
}

void MemoryPreferencesStore::remove(const std::string& key) {
  if (std::erase_if(entries_, [&](const auto& e) { return e.first == key; }) > 0) ++writes_;
}

void MemoryPreferencesStore::clear() {
  if (!entries_.empty()) ++writes_;
  entries_.clear();
}

std::vector<std::string> MemoryPreferencesStore::keys() const {
  std::vector<std::string> out;
  for (const auto& e : entries_) out.push_back(e.first);
  return out;
}
