// The slot strip: three slot icons of 18 × 18, 16 px apart so neighbours overlap by 2, centred in
// a 50 × 18 box. Armour-type and weapon-type slots show their own pictures.
#pragma once

#include <cstdint>
#include <vector>

#include "domain/wiki/values/slot_values.h"
#include "ui/game/wiki/data_attribute.h"

class AttrSlots : public DataAttribute {
 public:
  // Slots read through `slotsOf`; by default an armour piece's "_SlotLevel".
  explicit AttrSlots(SlotsOf slotsOf = &SlotValues::armor);
  // A saved talisman's slots (rows are UserTalisman).
  static AttrSlots talisman();
  // A weapon's slots, shown as weapon-type slots.
  static AttrSlots weapon();

  // slotsOf(row) padded with 0 up to three values.
  std::vector<std::int64_t> fetchSlots(const EntryRow& row) const;
  QWidget* widgetBuilder(const EntryRow& row) const override;

  SlotsOf slotsOf;
};
