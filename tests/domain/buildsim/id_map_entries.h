// An id map's entries as (id, value) pairs in the map's order, for comparing with a plain list.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "base/buildsim/records/id_map.h"

inline std::vector<std::pair<std::int64_t, std::int64_t>> entriesOf(const IdMap<std::int64_t>& map) {
  return {map.begin(), map.end()};
}
