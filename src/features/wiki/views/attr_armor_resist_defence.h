// An armour piece's defence and its five resistances: six columns of an icon over its number
// (defence first, 32 wide; then fire, water, thunder, ice and dragon, 24 wide each).
#pragma once

#include "domain/wiki/values/resist_defence_values.h"
#include "ui/game/wiki/data_attribute.h"

class AttrArmorResistDefence : public DataAttribute {
 public:
  // By default an armour piece's own resistances and defence.
  AttrArmorResistDefence();
  AttrArmorResistDefence(ResistAt resistAt, DefenceOf defenceOf);
  // For an armour series row: the totals over the series' pieces.
  static AttrArmorResistDefence armorseries();

  QWidget* widgetBuilder(const EntryRow& row) const override;

  ResistAt resistAt;
  DefenceOf defenceOf;
};
