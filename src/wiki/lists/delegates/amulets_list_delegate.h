// The wiki talisman list (the game's talismans, not the user's).
#pragma once

#include "wiki/lists/list_delegate.h"

class AmuletsListDelegate : public ListDelegate {
 public:
  std::string title() const override;
  std::string filterKey() const override { return "amulets_dialog_filter_cur_index"; }
  void initFilters() override;
  std::string processor(const EntryRow& row, const ListDelegate& filtering) const override;
  void organize(ListRows& rows) const override;
};
