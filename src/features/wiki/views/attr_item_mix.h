// An item's crafting recipe: the kit's item combination of the first related recipe that makes
// the item, laid out 400 wide and scaled into a box 230 to 300 wide. An item without recipes
// gives a box of width 0; one whose recipes all make other items an empty box.
#pragma once

#include "ui/game/wiki/data_attribute.h"

class AttrItemMix : public DataAttribute {
 public:
  QWidget* widgetBuilder(const EntryRow& row) const override;
};
