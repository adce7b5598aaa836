// What the source files of Local share among themselves.
#pragma once

namespace detail {

// Drops the monster index of the reference tags.
void resetMonsterTagIndex();
// Drops the marker group names.
void resetMarkerNames();

}  // namespace detail
