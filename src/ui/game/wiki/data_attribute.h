// One small view that summarises one value of a row in a list card: a weapon's attack chip, its
// sharpness gauge, the skills of a piece of gear, its slots, a recipe, a description.
//
// Attributes keep nothing between rows: an entry hands out a new list of new attribute objects
// for every row it shows (`DataEntry::attributes`), and `DataEntry::buildAttributes` stacks their
// views. A row may be rendered with the attribute list of another row of the same kind (the craft
// weapon editor renders a base weapon's list against its merged row), so `widgetBuilder` reads
// only the row it is given.
#pragma once

#include <memory>
#include <vector>

#include "domain/gamedata/entry_row.h"

class QWidget;

class DataAttribute {
 public:
  virtual ~DataAttribute() = default;
  // A new view of this attribute for `row`; never null (a kind with nothing to show gives an
  // empty box of the size its place expects).
  virtual QWidget* widgetBuilder(const EntryRow& row) const = 0;
};

using DataAttributes = std::vector<std::unique_ptr<DataAttribute>>;
