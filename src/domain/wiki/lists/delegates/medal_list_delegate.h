// The wiki medal list.
#pragma once

#include "domain/wiki/lists/list_delegate.h"

// A list with one star filter, whose search text is the medal's name followed by its info text.
class MedalListDelegate : public ListDelegate {
 public:
  std::string title() const override;
  std::string filterKey() const override { return "medal_dialog_filter_cur_index"; }
  void initFilters() override;
  std::string processor(const EntryRow& row, const ListDelegate& filtering) const override;
  void organize(ListRows& rows) const override;
};
