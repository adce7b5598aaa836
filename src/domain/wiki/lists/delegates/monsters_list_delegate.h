// The wiki monster list: large monsters, small monsters, endemic life, fish.
#pragma once

#include "domain/wiki/lists/list_delegate.h"

class MonstersListDelegate : public ListDelegate {
 public:
  std::string title() const override;
  std::string filterKey() const override { return "monster_dialog_filter_cur_index"; }
  void initFilters() override;
  std::string processor(const EntryRow& row, const ListDelegate& filtering) const override;
  void organize(ListRows& rows) const override;
  std::optional<ListGroups> countGroups(const ListRows& rows) const override;
  std::optional<std::string> groupTitle(std::int64_t key) const override;

  // A row's group key.
  static std::int64_t groupKey(const EntryRow& row);
};
