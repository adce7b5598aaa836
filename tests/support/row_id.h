// The integer id of a table row (its first column), for tests that pick rows of a data set.
#pragma once

#include <cstdint>
#include <variant>

#include "base/sdk/formats/data_td_row.h"

inline std::int64_t idOf(const DataTDRow& row) {
  return std::get<std::int64_t>(row.id());
}
