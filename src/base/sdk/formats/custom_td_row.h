// An editable copy of a table row that keeps its cells in a map from column name to value.
//
// The artian weapon editor combines parts of weapons in one. Editing `dict` never reaches the
// source row: list cells are copied. `values` and indexing still read the copied `values`, and
// `ext` is the source row's own map, so related rows stay reachable.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "base/sdk/formats/data_td_row.h"

class CustomTDRow : public DataTDRow {
 public:
  // Column name → value, filled from the source row.
  std::map<std::string, TdValue, std::less<>> dict;

  // The copy shares the source row's related-rows map; a source row without one gets an empty map
  // first, so that links made later reach both.
  static CustomTDRow from(DataTDRow& source);

  // The entry of `dict` under that name, null when there is none.
  const TdValue* getField(std::string_view name) const override;
};
