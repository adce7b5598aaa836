// What the search text of a saved build reads from the build record: its name and its eight gear
// slots (0–4 armour, 5 main weapon, 6 second weapon, 7 talisman).
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct BuildSearchView {
  struct Slot {
    // 0 empty, −1 a template, above 0 an id of the game tables.
    std::int64_t gearId = 0;
    bool custom = false;
    // Armour slots: the armour whose name a custom piece shows.
    std::int64_t customArmorId = 0;
  };
  std::string name;
  std::array<Slot, 8> slots{};
};
