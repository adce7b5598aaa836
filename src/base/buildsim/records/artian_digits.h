// The craftable (artian) weapons: their fixed base ids, three per weapon type in type order (the
// data set generator places these weapons and the program recognises them by the same list), and
// the eleven artian digits that hold a weapon's parts and bonus rolls.
//
// Digits 0, 2, 4 are the elements of the three parts, 1, 3, 5 their bonuses, 6 to 10 the five
// reinforcement rolls. They travel as one integer, the artian number, which reads the digits as
// decimal with digit 0 most significant: leading zero digits vanish in the number and come back
// when it is decoded.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

inline constexpr std::array<std::array<std::int64_t, 3>, 14> kArtianBaseIds = {{
    {50331797, 50331798, 50331799},
    {51380379, 51380380, 51380381},
    {52428965, 52428966, 52428967},
    {53477454, 53477455, 53477456},
    {54526025, 54526026, 54526027},
    {55574601, 55574602, 55574603},
    {56623174, 56623175, 56623176},
    {57671749, 57671750, 57671751},
    {58720321, 58720322, 58720323},
    {59768902, 59768903, 59768904},
    {60817481, 60817482, 60817483},
    {61866141, 61866142, 61866143},
    {62914688, 62914689, 62914690},
    {63963296, 63963297, 63963301},
}};

// True for one of the base ids above.
constexpr bool isArtianBaseId(std::int64_t weaponId) {
  for (const auto& type : kArtianBaseIds) {
    for (std::int64_t id : type) {
      if (id == weaponId) return true;
    }
  }
  return false;
}

inline constexpr std::size_t kArtianDigitCount = 11;

// The artian number of a digit list: the sum of digit x 10^(length - 1 - position). Wraps rather
// than fails for lists longer than a 64-bit number holds.
std::int64_t encodeArtianIds(const std::vector<std::int64_t>& digits);
// Eleven digits, each the non-negative remainder of the next decimal place; a number of more
// than eleven digits keeps only its lowest eleven.
std::vector<std::int64_t> decodeArtianIds(std::int64_t number);

// Positions of the five reinforcement rolls; a roll digit d (1–4) names bonus d + 2, 0 no roll.
inline constexpr std::size_t kArtianFirstRoll = 6;
inline constexpr std::size_t kArtianLastRoll = 10;

// What bonus `bonusId` adds on weapons of `weaponType` (0–13); 0 when it adds nothing there or
// the bonus is unknown. The tables hold the amounts; the caller reads them.
using ArtianBonusAmount = std::function<std::int64_t(std::int64_t bonusId, int weaponType)>;

// After the base weapon changed to `weaponId`: every roll whose bonus adds nothing on that
// weapon's type becomes 0 (no roll); the part digits (0–5) are never changed. A roll digit
// outside 1–4 names no bonus and is cleared too (only an outside number can hold one). A weapon
// id of no weapon type leaves the digits as they are: nothing says what its bonuses add.
void cleanArtianIds(std::vector<std::int64_t>& digits, std::int64_t weaponId,
                    const ArtianBonusAmount& amount);
