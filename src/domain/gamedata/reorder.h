// Sort ids of user-ordered lists (saved builds, saved talismans).
//
// A moved or added item gets a sort id halfway between its neighbours, so no other item changes;
// only when two neighbours are adjacent integers is there no room (−1), and the caller then
// respaces the whole list with normalizeSortID. Sort ids run from 0 to maxint; a neighbour's id
// outside that range (the lists come from the service) leaves no room either, so the list is
// respaced. The lists hold records (or pointers to records) with the members `id` and `sortID`.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

class Reorder {
 public:
  // 2^31, not 2^31 − 1: the upper bound is never itself given out, so it may exceed int32.
  static constexpr std::int64_t maxint = std::int64_t{1} << 31;

  // (a + b) / 2 rounded to the nearest integer, halves away from zero.
  static std::int64_t _calcSortID(std::int64_t a, std::int64_t b);

  // The sort id for the list's last item, which was just appended; −1 when there is no room.
  template <class List>
  static std::int64_t insertSortID(const List& list) {
    if (list.size() <= 1) return _calcSortID(0, maxint);
    const std::int64_t previous = record(list[list.size() - 2]).sortID;
    return inRange(previous) && maxint - previous > 1 ? _calcSortID(previous, maxint) : -1;
  }

  // The sort id for an item placed at `index` (0 to the list's length) of the list as displayed
  // (descending when `reversed`), computed before the item leaves its old place; −1 when there
  // is no room.
  template <class List>
  static std::int64_t moveSortID(const List& list, std::size_t index, bool reversed) {
    const std::int64_t before = reversed ? maxint : 0;
    const std::int64_t after = reversed ? 0 : maxint;
    std::int64_t a = before;
    std::int64_t b = after;
    if (list.empty()) {
      // The bounds are the only neighbours.
    } else if (index == 0) {
      b = record(list.front()).sortID;
    } else if (index >= list.size()) {
      a = record(list.back()).sortID;
    } else {
      a = record(list[index - 1]).sortID;
      b = record(list[index]).sortID;
    }
    return inRange(a) && inRange(b) && std::llabs(a - b) > 1 ? _calcSortID(a, b) : -1;
  }

  // Respaces every item's sort id evenly in list order and returns the [id, sortID] pairs to
  // send.
  template <class List>
  static std::vector<std::pair<std::int64_t, std::int64_t>> normalizeSortID(List& list) {
    std::vector<std::pair<std::int64_t, std::int64_t>> pairs;
    if (list.empty()) return pairs;
    const std::int64_t step = maxint / static_cast<std::int64_t>(list.size() + 1);
    pairs.reserve(list.size());
    std::int64_t i = 0;
    for (auto& item : list) {
      auto& r = record(item);
      r.sortID = step * ++i;
      pairs.emplace_back(r.id, r.sortID);
    }
    return pairs;
  }

  // Appends `item` (a new record, just saved) and gives it the sort id after the last one; when
  // there is no room, every item is respaced. Returns the [id, sortID] pairs the sort request must
  // send: the new item's, or every item's after a respace.
  template <class List, class Item>
  static std::vector<std::pair<std::int64_t, std::int64_t>> appendWithSortID(List& list, Item item) {
    list.push_back(std::move(item));
    const std::int64_t sortId = insertSortID(list);
    if (sortId == -1) return normalizeSortID(list);
    auto& added = record(list.back());
    added.sortID = sortId;
    return {{added.id, sortId}};
  }

 private:
  static bool inRange(std::int64_t sortId) { return sortId >= 0 && sortId <= maxint; }

  // The record itself, or the record a pointer in the list points to.
  template <class T>
  static decltype(auto) record(T&& item) {
    if constexpr (requires { item->sortID; }) {
      return (*item);
    } else {
      return (item);
    }
  }
};
