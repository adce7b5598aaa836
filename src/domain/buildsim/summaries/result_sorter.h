// The user's ordering of found builds: the criteria in the user's order, the ticked ones taking
// part (the first deciding, each later one breaking the ties before it), one direction for all.
// Lives as long as one visit of the results page; never stored.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "domain/buildsim/summaries/result_comparators.h"
#include "domain/gamedata/cache_simulator_port.h"

class Sorter {
 public:
  using ComparatorPtr = std::shared_ptr<Comparator>;

  // Descending, `defaults` in their order, nothing ticked.
  explicit Sorter(std::vector<ComparatorPtr> defaults = result_comparators::defaults());

  std::vector<ComparatorPtr> comparators;
  std::vector<ComparatorPtr> defaults;
  bool ascending = false;

  // The comparators back in their default order, none ticked.
  void reset();

  // Sorts `list` in place by the ticked comparators (summarising each result first). Nothing
  // ticked leaves it as it is; results equal under every ticked comparator keep their order.
  void applySort(GearBuildSummaryList& list) const;

  // Moves the comparator at `from` so it stands before the one that was at `to` (`to` counts
  // positions before the removal, as a dragged row's drop place does: size() puts it last).
  void reorder(std::size_t from, std::size_t to);
};
