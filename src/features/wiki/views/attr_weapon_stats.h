// The weapon stat chips of list cards: attack, affinity, element and defence bonus.
//
// Each chip shows a stat icon and a bold outlined number coloured by the row's change column
// (green raised, red lowered, white unchanged), in a box of fixed width so the chips of a column
// of cards line up. The rows are weapon rows or a craft weapon's merged row.
#pragma once

#include <cstdint>

#include "ui/game/wiki/data_attribute.h"

// Displayed and raw attack, "1040(200)", in a 60-wide chip inside a 100-wide box.
class AttrWeaponAttack : public DataAttribute {
 public:
  QWidget* widgetBuilder(const EntryRow& row) const override;
  // The display multiplier of weapon type 0–13 (the saved builds' statistics use it too);
  // RangeError outside.
  static double getWeaponMultiplier(std::int64_t weaponType);
};

// Affinity with a percent sign, in a 120-wide box.
class AttrAffinity : public DataAttribute {
 public:
  QWidget* widgetBuilder(const EntryRow& row) const override;
};

// The element and, when there is one, the sub-element; "-" with the no-element icon for none.
// One chip in a 120-wide box, two in a 240-wide one.
class AttrWeaponElement : public DataAttribute {
 public:
  QWidget* widgetBuilder(const EntryRow& row) const override;
};

// The defence bonus, in a 120-wide box.
class AttrDefenceBonus : public DataAttribute {
 public:
  QWidget* widgetBuilder(const EntryRow& row) const override;
};
