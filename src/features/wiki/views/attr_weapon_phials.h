// The phial of a switch axe (its name, and for the strong kinds its value) and of a charge blade
// (its name), each a white chip as wide as its text.
#pragma once

#include "ui/game/wiki/data_attribute.h"

class AttrSlashAxePhial : public DataAttribute {
 public:
  QWidget* widgetBuilder(const EntryRow& row) const override;
};

class AttrChargeBladePhial : public DataAttribute {
 public:
  QWidget* widgetBuilder(const EntryRow& row) const override;
};
