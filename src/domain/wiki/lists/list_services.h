// What the plain list core asks of the interface layers above it, installed by them at start-up:
// the entry descriptors' names live with the descriptors, which are Qt classes.
#pragma once

#include <functional>
#include <string>

class DataEntryBase;
class EntryRow;

class ListServices {
 public:
  using EntryNamer = std::function<std::string(const DataEntryBase& entry, const EntryRow& row)>;

  // The descriptor's localised name of the row; "" until a namer is installed.
  static std::string entryName(const DataEntryBase& entry, const EntryRow& row);
  static void setEntryNamer(EntryNamer namer);
};
