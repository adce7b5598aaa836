// The ids of listed rows in their order: what a filter or a list keeps, for comparing with a plain
// list of ids.
#pragma once

#include <cstdint>
#include <vector>

#include "domain/filters/filter.h"

inline std::vector<std::int64_t> idsOf(const ListRows& rows) {
  std::vector<std::int64_t> ids;
  for (const EntryRow& row : rows) ids.push_back(row.id());
  return ids;
}
