// What the game-data cache needs of the objects it registers per table: the wiki entry
// descriptors and the list, choose and detail delegates. The classes themselves belong to the
// interface layers above; they derive from these bases, so the cache can build, hold and hand
// them out without seeing them.
#pragma once

#include <cstdint>
#include <memory>

#include "domain/gamedata/entry_row.h"

// Base of every wiki entry descriptor (`DataEntry`): the part that plain C++ callers (the list
// filters, the search texts) need without the interface layers.
class DataEntryBase {
 public:
  virtual ~DataEntryBase() = default;
  // The row's id as the wiki addresses and the starred entries write it: the row's first cell, or
  // a saved talisman's `id`. Handed out as a function value (row to id) by the star filter.
  virtual std::int64_t entryId(const EntryRow& row) const { return row.id(); }
};

// The record `handlers` holds per table: the table's entry descriptor.
struct DataEntryHandler {
  std::shared_ptr<DataEntryBase> entry;
};

// Base of every list delegate and choose delegate (`ListDelegate`, `ChooseDelegate`).
class ListDelegateBase {
 public:
  virtual ~ListDelegateBase() = default;
  // Sets up the delegate's filters and its keyword filter; the cache calls it once per start-up,
  // right after registering the delegate.
  virtual void init() = 0;
};

// Base of every detail delegate (`DetailDelegate`).
class DetailDelegateBase {
 public:
  virtual ~DetailDelegateBase() = default;
};
