// Cells of downloaded table rows read without trusting their kind: a missing column or a cell of
// another kind reads as 0, an empty list or an empty text, so a page shows what it can.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/sdk/formats/data_td_row.h"

namespace safe_cells {

// The row's id; 0 when it is not an integer.
inline std::int64_t idOf(const DataTDRow& row) {
  const auto* id = std::get_if<std::int64_t>(&row.id());
  return id ? *id : 0;
}

inline std::int64_t intOf(const DataTDRow& row, std::string_view column) {
  const TdValue* cell = row.getField(column);
  const auto* value = cell ? std::get_if<std::int64_t>(cell) : nullptr;
  return value ? *value : 0;
}

// An integer list; a single integer where a list is usual counts as a list of one.
inline std::vector<std::int64_t> intListOf(const DataTDRow& row, std::string_view column) {
  const TdValue* cell = row.getField(column);
  if (cell == nullptr) return {};
  if (const auto* list = std::get_if<TdIntList>(cell)) return *list;
  if (const auto* value = std::get_if<std::int64_t>(cell)) return {*value};
  return {};
}

inline std::string textOf(const DataTDRow& row, std::string_view column) {
  const TdValue* cell = row.getField(column);
  const auto* text = cell ? std::get_if<std::string>(cell) : nullptr;
  return text ? *text : std::string();
}

// Element i of an integer list cell, 0 past its end.
inline std::int64_t intAtOr0(const DataTDRow& row, std::string_view column, std::size_t i) {
  const TdValue* cell = row.getField(column);
  const auto* list = cell ? std::get_if<TdIntList>(cell) : nullptr;
  return list && i < list->size() ? (*list)[i] : 0;
}

}  // namespace safe_cells
