// The talisman slot of a saved build.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "domain/gamedata/user_data_protocol.h"

class UserTalismanData : public UserDataProtocol {
 public:
  static constexpr std::int64_t kRarityNotSet = 15;
  // The talisman's position; `part` keeps it whatever the search position was.
  static constexpr std::int64_t kPart = 7;

  // Per slot position: 1 a weapon-type slot, 0 an armour-type slot.
  std::vector<std::int64_t> slotType{0, 0, 0};
  // Up to three [skill id, level] pairs.
  std::vector<std::pair<std::int64_t, std::int64_t>> skills;
  // 0-14 for a talisman that has one.
  std::int64_t rarity = kRarityNotSet;

  UserTalismanData() : UserDataProtocol(kPart) {}

  // A talisman with no id still counts when its rarity was set.
  bool isEmpty() const override { return gearId == 0 && rarity == kRarityNotSet; }

  // As the armour reset, and also no slot types and rarity not set.
  void reset();
  // Puts talisman `id` into the slot (0 resets it): `custom` from the flag, skills cleared; a
  // custom talisman that the user's collection holds brings its rarity, skills and slots (a
  // stored slot value 5-8 becomes a weapon-type slot of value − 4). Rarity, slots and slot types
  // stay otherwise. Then the decorations are re-seated.
  void changeGear(std::int64_t id, bool customTalisman = false);

 protected:
  std::array<std::int64_t, 3> gearSlotSizes() const override;
  std::int64_t slotKind(std::size_t i) const override {
    return i < slotType.size() && slotType[i] == 1 ? kWeaponKind : kArmorKind;
  }
};
