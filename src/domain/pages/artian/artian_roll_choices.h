// The five entries of the artian editor's roll choice: no roll, then the bonuses of roll digits
// 1–4 with how many of the five rolls may still carry each (its "_GrindingMaxNum" less the rolls
// holding it), and whether the selected roll can take it.
//
// Plain C++ over the "artianbonusdata" table; digits from outside (a roll digit 5–9) hold no bonus
// and count for none.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct ArtianRollChoice {
  std::int64_t bonusId = -1;  // −1 for "no roll"
  std::int64_t limit = 0;     // "_GrindingMaxNum"
  std::int64_t remaining = 0;
  std::int64_t amount = 0;  // what the bonus adds on the weapon's type (as stored)
  bool held = false;        // the selected roll holds it
  // Shown normally and choosable: "no roll" always; a bonus while it has uses left (or the
  // selected roll holds it) and adds something on this type.
  bool enabled = true;
};

// Entry k stands for roll digit k.
std::array<ArtianRollChoice, 5> artianRollChoices(const std::vector<std::int64_t>& digits,
                                                  std::size_t selectedRoll, int weaponType);

// What choosing entry `k` for roll `selectedRoll` does to the digits: entry 0 clears the roll, an
// enabled bonus sets it, anything else changes nothing. True when a digit changed.
bool chooseArtianRoll(std::vector<std::int64_t>& digits, std::size_t selectedRoll, std::int64_t k,
                      int weaponType);
