// The numeric reads the list orders and groups use. Every comparison of a list order is numeric;
// a missing column or a cell that holds no integer reads as 0, so a malformed row sorts with the
// zeros instead of ending the sort.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "domain/filters/filter.h"

// The integer in the row's column, 0 when there is none.
std::int64_t orderInt(const EntryRow& row, std::string_view column);
// The integer in the row's cell at `index`, 0 when there is none.
std::int64_t orderCell(const EntryRow& row, std::size_t index);

// Sorts by a key (a tuple of integers, compared in order), ties keeping their order. Each row's
// key is read once.
template <class Key>
void sortRowsBy(ListRows& rows, Key&& key) {
  using K = decltype(key(rows.front()));
  std::vector<std::pair<K, std::size_t>> keyed;
  keyed.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) keyed.emplace_back(key(rows[i]), i);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  ListRows sorted;
  sorted.reserve(rows.size());
  for (const auto& k : keyed) sorted.push_back(rows[k.second]);
  rows = std::move(sorted);
}

// "_Index" descending, then id ascending: the order of most equipment lists.
void sortByIndexDescending(ListRows& rows);
// "_Index" ascending, then id ascending.
void sortByIndexAscending(ListRows& rows);
