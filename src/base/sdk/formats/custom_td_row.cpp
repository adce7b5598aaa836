#include "base/sdk/formats/custom_td_row.h"

#include "base/sdk/formats/data_td.h"

CustomTDRow CustomTDRow::from(DataTDRow& source) {
  CustomTDRow row;
  row.td = source.td;
  source.extMap();
  row.ext = source.ext;  // shared on purpose: related rows belong to the source row
  row.values = source.values;
  if (source.td != nullptr) {
    const auto& names = source.td->colNames();
    for (std::size_t j = 0; j < names.size() && j < source.values.size(); ++j) {
      // A copy of every value, lists included, so that edits to `dict` stay in `dict`.
      row.dict.insert_or_assign(names[j], source.values[j]);
    }
  }
  return row;
}

const TdValue* CustomTDRow::getField(std::string_view name) const {
  auto it = dict.find(name);
  return it == dict.end() ? nullptr : &it->second;
}
