// One gear slot of a saved build. The three slot records (armour, weapon, talisman) extend it.
#pragma once

#include <cstdint>
#include <vector>

class UserDataProtocol {
 public:
  // User-made gear: a talisman of the user's collection, or a custom armour piece.
  bool custom = false;
  // Row id in the slot's table; 0 an empty slot, -1 a template known only by its slot sizes.
  std::int64_t gearId = 0;
  // Decoration id per slot position; 0 none, negative a template decoration.
  std::vector<std::int64_t> gems{0, 0, 0};
  // Slot size per position (0 none, 1-4); read for templates and custom talismans only.
  std::vector<std::int64_t> slots{0, 0, 0};
  // The slot's position in the build.
  std::int64_t part = 0;

  UserDataProtocol() = default;
  explicit UserDataProtocol(std::int64_t part) : part(part) {}
  virtual ~UserDataProtocol() = default;
  UserDataProtocol(const UserDataProtocol&) = default;
  UserDataProtocol& operator=(const UserDataProtocol&) = default;

  virtual bool isEmpty() const { return gearId == 0; }
};
