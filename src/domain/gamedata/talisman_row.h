// Typed accessors of the user's saved talismans.
#pragma once

#include <cstdint>
#include <vector>

class UserTalisman;

class TalismanRow {
 public:
  // A new list of the slot sizes: a weapon-type slot (stored as its size + 4) reads as its size,
  // so a slot filter compares talismans as it compares armour and weapons.
  static std::vector<std::int64_t> slots(const UserTalisman& talisman);
};
