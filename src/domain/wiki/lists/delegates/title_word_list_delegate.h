// The wiki list of title words.
#pragma once

#include "domain/wiki/lists/list_delegate.h"

class TitleWordListDelegate : public ListDelegate {
 public:
  std::string title() const override;
  // The settings key under which the filter dialog remembers its selected tab for this list.
  std::string filterKey() const override { return "title_words_dialog_filter_cur_index"; }
  void initFilters() override;
  std::string processor(const EntryRow& row, const ListDelegate& filtering) const override;
  void organize(ListRows& rows) const override;
};
