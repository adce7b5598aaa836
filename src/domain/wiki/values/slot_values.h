// Decoration slots of a piece of gear as the slot strip draws them.
//
// Slot values: 0 no slot, 1–4 an armour-type slot of that size, 5–8 a weapon-type slot of size
// value − 4. The strip always draws three places: a shorter list is padded with 0, a longer one
// keeps its length and only its first three values are drawn.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "domain/gamedata/entry_row.h"

class DataTDRow;

// Reads a row's slot values.
using SlotsOf = std::function<std::vector<std::int64_t>(const EntryRow& row)>;

class SlotValues {
 public:
  static constexpr std::size_t kShown = 3;
  // The slot list padded with 0 up to three values.
  static std::vector<std::int64_t> fetchSlots(std::vector<std::int64_t> slots);

  // An armour piece's "_SlotLevel" as stored (no list reads as no slots).
  static std::vector<std::int64_t> armor(const EntryRow& row);
  // A weapon's "_SlotLevel" with 4 added to each of the first three values that is not 0, so its
  // slots show as weapon-type slots.
  static std::vector<std::int64_t> weapon(const EntryRow& row);
  // A saved talisman's slots, which already hold values 1–8.
  static std::vector<std::int64_t> talisman(const EntryRow& row);
};
