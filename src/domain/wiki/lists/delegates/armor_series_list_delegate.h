// The wiki armour-series list, titled as the wiki. Its rarity filter comes before its star filter.
#pragma once

#include "domain/wiki/lists/list_delegate.h"

class ArmorSeriesListDelegate : public ListDelegate {
 public:
  std::string title() const override;
  std::string filterKey() const override { return "armorseries_dialog_filter_cur_index"; }
  void initFilters() override;
  std::string processor(const EntryRow& row, const ListDelegate& filtering) const override;
  void organize(ListRows& rows) const override;
  // The series in their game order ("_SortId"); organize then decides what shows.
  ListRows data() const override;
};
