// A melee weapon's sharpness at the highest handicraft level: the gauge in the kit's 150-wide
// parameter frame, or the kit's empty 150 × 20 box for a weapon without a sharpness list.
#pragma once

#include "ui/game/wiki/data_attribute.h"

class AttrMeleeWeaponSharpness : public DataAttribute {
 public:
  QWidget* widgetBuilder(const EntryRow& row) const override;
};
