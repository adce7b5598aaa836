// What the saved builds and the saved talismans share: both are kept on the service with sort ids,
// shown in sort-id order (descending when reversed), reordered by sort id with a debounced save of
// the changed ids, and deleted by one request that names the version of each item the user saw.
// Its reply, whatever it says, removes them locally (the next sync restores what the service kept),
// except a refusal because another device saved one of them since: then nothing is deleted, the
// user is told and the collections are reloaded.
#pragma once

#include <QtCore/QString>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "domain/gamedata/delay_requests/sort_delay_request.h"
#include "domain/pages/me/collection_order.h"

namespace saved_collection {

// Posts {"deletedIDs": ids, "lastModifiedTimes": versions (one per id, as the sync gave them)} to
// `path` (not critical). Once the reply, or the failure, is in, `done` gets whether the items are to
// leave the list: false only when the service refused because one of them was saved on another
// device since (409), which the user is told while the collections are reloaded. Another failure
// shows a warning toast.
void postRemoval(const std::string& path, const std::vector<std::int64_t>& ids,
                 const std::vector<nlohmann::ordered_json>& versions, std::function<void(bool removed)> done);

// The version ("lastModifiedTime") of the first record with each id; null for an id not there.
template <class Ptr>
std::vector<nlohmann::ordered_json> versionsOf(const std::vector<Ptr>& records,
                                               const std::vector<std::int64_t>& ids) {
  std::vector<nlohmann::ordered_json> out;
  out.reserve(ids.size());
  for (const std::int64_t id : ids) {
    const auto it = std::find_if(records.begin(), records.end(), [id](const Ptr& r) { return r->id == id; });
    out.push_back(it != records.end() ? (*it)->lastModifiedTime : nlohmann::ordered_json());
  }
  return out;
}

template <class Ptr>
std::vector<std::int64_t> idsOf(const std::vector<Ptr>& records) {
  std::vector<std::int64_t> ids;
  ids.reserve(records.size());
  for (const Ptr& r : records) ids.push_back(r->id);
  return ids;
}

// Removes the first record with each id, in order; ids no longer there are skipped.
template <class Ptr>
void removeIds(std::vector<Ptr>& records, const std::vector<std::int64_t>& ids) {
  for (const std::int64_t id : ids) {
    const auto it = std::find_if(records.begin(), records.end(), [id](const Ptr& r) { return r->id == id; });
    if (it != records.end()) records.erase(it);
  }
}

// The records in shown order, each with its search text.
template <class Ptr, class TextOf>
std::vector<std::pair<std::int64_t, QString>> shownOrder(const std::vector<Ptr>& records, bool reversed,
                                                         TextOf textOf) {
  std::vector<std::pair<std::int64_t, QString>> out;
  out.reserve(records.size());
  for (const Ptr& r : sortedForDisplay(records, reversed)) out.emplace_back(r->id, textOf(*r));
  return out;
}

// The row shown at `from` dropped at `to`: new sort ids in the records, queued with `save`.
template <class Ptr>
void drop(const std::vector<Ptr>& records, bool reversed, std::size_t from, std::size_t to,
          SortDelayRequest& save) {
  std::vector<Ptr> shown = sortedForDisplay(records, reversed);
  const SortIdChange change = reorderBySortId(shown, from, to, reversed);
  if (!change.pairs.empty()) save.changeSortIDs(change.pairs);
}

}  // namespace saved_collection
