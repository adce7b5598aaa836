// The selection of a collection page: item ids in the order they were selected.
//
// Select-all works on the whole collection, whatever the search filter shows: it is checked when
// as many ids are selected as the collection has items (and that is not none); a tap then clears
// the selection, and otherwise selects every item in collection order. Plain C++.
#pragma once

#include <cstdint>
#include <vector>

class CollectionSelection {
 public:
  const std::vector<std::int64_t>& ids() const { return ids_; }
  bool empty() const { return ids_.empty(); }
  bool contains(std::int64_t id) const;

  // Appends `id`, or removes it when it is selected.
  void toggle(std::int64_t id);
  void clear() { ids_.clear(); }

  // Whether the select-all box is checked for a collection of `count` items.
  bool allSelected(std::size_t count) const { return count != 0 && ids_.size() == count; }
  // The select-all box tapped over a collection holding `all` (in collection order).
  void toggleAll(const std::vector<std::int64_t>& all);

  // The ids selected now, handed to a deletion; the selection is emptied.
  std::vector<std::int64_t> take();

 private:
  std::vector<std::int64_t> ids_;
};
