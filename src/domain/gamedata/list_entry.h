// Reading the short integer lists of the gear records (slots, slot kinds, decorations), which may
// hold fewer entries than a piece of gear has places.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Element i of the list, 0 past its end.
inline std::int64_t entryOr0(const std::vector<std::int64_t>& list, std::size_t i) {
  return i < list.size() ? list[i] : 0;
}
