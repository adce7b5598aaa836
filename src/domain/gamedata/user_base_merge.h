// Three-way merges of the two whole lists the debounced saves send (starred entries, decoration
// limits), for when the service holds a newer version than the one this program changed: what this
// program changed since `base` (the version it last read or saved) is applied to `remote` (the
// service's version now), so changes made on another device are kept too. The lists may be long (a
// kept record of an earlier run): the star merge takes time linear in their lengths, the limit merge
// n log n.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "domain/gamedata/user_decor.h"

namespace user_base_merge {

// Stars are a set: the entries added here since `base` join `remote`, the ones removed here leave
// it. Nothing can collide. Order: `remote`'s, then the additions in `local`'s order.
std::vector<std::string> stars(const std::vector<std::string>& base, const std::vector<std::string>& local,
                               const std::vector<std::string>& remote);

struct DecorMerge {
  std::vector<UserDecor> decors;
  // Decorations changed both here and on the other device, to different numbers: the service's
  // number was kept for them, and the user is to be told.
  std::size_t keptRemote = 0;
};

// Limits merge per decoration: a decoration changed (added, renumbered, removed) only here takes
// this program's number; one changed only remotely, or the same way on both sides, the service's.
// Order: `remote`'s, then the decorations added here in `local`'s order. A list holding one
// decoration twice counts by its last entry.
DecorMerge decors(const std::vector<UserDecor>& base, const std::vector<UserDecor>& local,
                  const std::vector<UserDecor>& remote);

}  // namespace user_base_merge
