// The wiki talisman list (the game's talismans, not the user's).
#pragma once

#include "domain/wiki/lists/list_delegate.h"

class AmuletsListDelegate : public ListDelegate {
 public:
  std::string title() const override;
  std::string filterKey() const override { return "amulets_dialog_filter_cur_index"; }
  void initFilters() override;
  std::string processor(const EntryRow& row, const ListDelegate& filtering) const override;
  // A game talisman's search text (the talisman choosers share it): its searchable name, skill
  // 0's searchable name and level, skills 1 and 2 likewise when they have one, then the id.
  static std::string searchText(const EntryRow& row);
  void organize(ListRows& rows) const override;
};
