/*
 * Reads decoration slot lists from armour, weapon and talisman rows into the 0–8 slot code scheme,
 * and pads a list to the three places the strip draws.
 */
#include "domain/wiki/values/slot_values.h"

#include <variant>

#include "domain/gamedata/armor_row.h"
#include "domain/gamedata/user_talisman.h"
#include "domain/gamedata/weapon_row.h"

namespace {

std::vector<std::int64_t> intList(const TdValue* cell) {
  if (cell == nullptr) return {};
  // A cell of any other type reads as no slots, just like a missing cell.
  if (const auto* list = std::get_if<TdIntList>(cell)) return {list->begin(), list->end()};
  return {};
}

}  // namespace

std::vector<std::int64_t> SlotValues::fetchSlots(std::vector<std::int64_t> slots) {
  // Only pads, never trims: {2} becomes {2, 0, 0}, while a list of four values keeps all four.
  if (slots.size() < kShown) slots.resize(kShown, 0);
  return slots;
}

std::vector<std::int64_t> SlotValues::armor(const EntryRow& row) {
  return intList(ArmorRow::slots(row.table()));
}

std::vector<std::int64_t> SlotValues::weapon(const EntryRow& row) {
  std::vector<std::int64_t> slots = intList(WeaponRow::slots(row.table()));
  for (std::size_t i = 0; i < slots.size() && i < kShown; ++i)
    if (slots[i] != 0) slots[i] += 4;
  return slots;
}

std::vector<std::int64_t> SlotValues::talisman(const EntryRow& row) {
  return row.userTalisman().slots;
}
