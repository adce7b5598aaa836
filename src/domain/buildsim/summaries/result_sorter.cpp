/*
 * Sorts found builds by the ticked comparators, in the order the user arranged them. reset()
 * copies the pointer list from defaults, so both lists share the same Comparator objects. A tick
 * set through comparators therefore shows in defaults too, and reset clears all ticks.
 */
#include "domain/buildsim/summaries/result_sorter.h"

#include <algorithm>
#include <utility>

Sorter::Sorter(std::vector<ComparatorPtr> list) : defaults(std::move(list)) {
  reset();
}

void Sorter::reset() {
  comparators = defaults;
  for (const ComparatorPtr& c : comparators) {
    if (c) c->checked = false;
  }
}

void Sorter::applySort(GearBuildSummaryList& list) const {
  std::vector<const Comparator*> ticked;
  for (const ComparatorPtr& c : comparators) {
    if (c && c->checked) ticked.push_back(c.get());
  }
  if (ticked.empty()) return;
  // Each summary computes its figures once, before any comparator reads them.
  for (const auto& summary : list) {
    if (summary) summary->summary();
  }
  const int sign = ascending ? 1 : -1;
  // Missing entries (none are expected) sort last in either direction.
  std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) {
    // A present entry sorts before a missing one. Two missing entries are equal, and sign does not
    // apply to this case.
    if (!a || !b) return a && !b;
    for (const Comparator* c : ticked) {
      // Multiplying by the sign flips every criterion at once. The first non-zero criterion
      // decides the order.
      const int order = c->compare(*a, *b) * sign;
      if (order != 0) return order < 0;
    }
    return false;
  });
}

void Sorter::reorder(std::size_t from, std::size_t to) {
  if (from >= comparators.size()) return;
  ComparatorPtr moved = std::move(comparators[from]);
  comparators.erase(comparators.begin() + static_cast<std::ptrdiff_t>(from));
  // For example, with five comparators, from 1 and to 4 leave four after the erase, so the moved
  // one goes to index 3, just before the old index 4. from 3 and to 1 put it at index 1.
  const std::size_t at = std::min(from < to ? to - 1 : to, comparators.size());
  comparators.insert(comparators.begin() + static_cast<std::ptrdiff_t>(at), std::move(moved));
}
