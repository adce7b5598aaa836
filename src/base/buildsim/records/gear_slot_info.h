// One slot of a found build's gear, made when a found build becomes a saved build.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

class GearSlotInfo {
 public:
  // Position in the saved build: 0-4 armour, 5 weapon, 7 talisman.
  std::int64_t part = 0;
  std::int64_t slotIndex = 0;
  std::int64_t slotSize = 0;

  nlohmann::ordered_json toJson() const;
  // "GearSlotInfo Part<part> Slot[<index>] => L<size>"
  std::string toString() const {
    return "GearSlotInfo Part" + std::to_string(part) + " Slot[" + std::to_string(slotIndex) + "] => L" +
           std::to_string(slotSize);
  }
};
