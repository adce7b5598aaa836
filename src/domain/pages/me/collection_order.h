// How a drag reorders a collection of the "me" tab: where the row goes, and which sort ids change.
//
// A drop names two positions in the list as shown: `from`, the row taken, and `to`, the place it is
// released, counted while the row is still in the list (a row moved one place down has to = from +
// 2). Saved builds and talismans are shown sorted by sort id (descending when reversed): the moved
// row gets the id halfway between its new neighbours, so nothing else changes. When the neighbours
// leave no room, the whole collection is respaced in the new shown order, so the dragged row keeps
// the place it was dropped at. Decoration limits have no sort ids: their list itself is reordered.
// Plain C++; the records are held by pointer and changed in place.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "domain/gamedata/reorder.h"

using SortIdPairs = std::vector<std::pair<std::int64_t, std::int64_t>>;

// Moves the element at `from` so that it ends where a drop at `to` puts it: before the element that
// stood at `to`. Positions out of range, and drops on the row itself or just below it, change
// nothing; returns whether the list changed.
template <class List>
bool moveListItem(List& list, std::size_t from, std::size_t to) {
  if (from >= list.size() || to > list.size() || to == from || to == from + 1) return false;
  auto item = std::move(list[from]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
  const std::size_t at = from < to ? to - 1 : to;
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
  return true;
}

// The records sorted as the page shows them: by sort id ascending, or descending when `reversed`;
// equal ids keep their order in `records`.
template <class Ptr>
std::vector<Ptr> sortedForDisplay(const std::vector<Ptr>& records, bool reversed) {
  std::vector<Ptr> shown = records;
  if (reversed) {
    std::stable_sort(shown.begin(), shown.end(),
                     [](const Ptr& a, const Ptr& b) { return a->sortID > b->sortID; });
  } else {
    std::stable_sort(shown.begin(), shown.end(),
                     [](const Ptr& a, const Ptr& b) { return a->sortID < b->sortID; });
  }
  return shown;
}

// What a drop changed: the [id, sort id] pairs to send, and whether every record was respaced.
struct SortIdChange {
  SortIdPairs pairs;
  bool respaced = false;
};

// Drops the row at `from` at `to` in `shown` (the records in shown order, as sortedForDisplay gives
// them): moves it in `shown`, writes the new sort id(s) into the records and returns the pairs to
// queue. Nothing changes for a drop that moves nothing.
template <class Ptr>
SortIdChange reorderBySortId(std::vector<Ptr>& shown, std::size_t from, std::size_t to, bool reversed) {
  SortIdChange change;
  if (shown.empty() || from >= shown.size() || to > shown.size() || to == from || to == from + 1)
    return change;
  const std::int64_t sortId = Reorder::moveSortID(shown, to, reversed);
  moveListItem(shown, from, to);
  const Ptr& moved = shown[from < to ? to - 1 : to];
  if (sortId != -1) {
    moved->sortID = sortId;
    change.pairs.emplace_back(moved->id, sortId);
    return change;
  }
  // No room between the neighbours: even ids in the new shown order, rising from the top of an
  // ascending list or from the bottom of a descending one.
  change.respaced = true;
  if (reversed) {
    std::vector<Ptr> ascending(shown.rbegin(), shown.rend());
    change.pairs = Reorder::normalizeSortID(ascending);
  } else {
    change.pairs = Reorder::normalizeSortID(shown);
  }
  return change;
}
