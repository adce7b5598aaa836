// Cell reads of the editor's models that never throw: the rows come from the installed tables,
// but the views built from them must still show something when a column holds another kind.
#pragma once

#include <cstdint>
#include <string_view>
#include <variant>

#include "base/sdk/formats/data_td_row.h"
#include "base/sdk/formats/td_value.h"

namespace edit_build {

// The integer in the column, or `fallback` when the column is missing or holds another kind.
inline std::int64_t intCellOr(const DataTDRow& row, std::string_view column, std::int64_t fallback) {
  const TdValue* cell = row.getField(column);
  const auto* value = cell == nullptr ? nullptr : std::get_if<std::int64_t>(cell);
  return value != nullptr ? *value : fallback;
}

}  // namespace edit_build
