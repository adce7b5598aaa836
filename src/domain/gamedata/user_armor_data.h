// An armour slot of a saved build.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "domain/gamedata/user_data_protocol.h"

class UserArmorData : public UserDataProtocol {
 public:
  // [skill id, level] pairs of a custom armour piece.
  std::vector<std::pair<std::int64_t, std::int64_t>> skills;
  std::int64_t customArmorId = 0;

  UserArmorData() = default;
  explicit UserArmorData(std::int64_t part) : UserDataProtocol(part) {}

  // No gear, no decorations, no slot sizes, not custom, no skills.
  void reset();
  // Puts the "armordata" piece `id` into the slot (0 resets it): not custom, no skills, `part`
  // from the piece's row, then the decorations re-seated.
  void changeGear(std::int64_t id);

 protected:
  std::array<std::int64_t, 3> gearSlotSizes() const override;
};
