// What the game-data cache needs of the objects it registers per table: the wiki entry
// descriptors and the list, choose and detail delegates. The classes themselves belong to the
// interface layers above; they derive from these bases, so the cache can build, hold and hand
// them out without seeing them.
#pragma once

#include <memory>

// Base of every wiki entry descriptor (`DataEntry`).
class DataEntryBase {
 public:
  virtual ~DataEntryBase() = default;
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
