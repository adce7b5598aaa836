/*
 * Keeps one process-wide entry namer in a function-local static; entryName calls it once installed
 * and returns an empty string before that.
 */
#include "domain/wiki/lists/list_services.h"

namespace {

ListServices::EntryNamer& namerSlot() {
  static ListServices::EntryNamer namer;
  return namer;
}

}  // namespace

std::string ListServices::entryName(const DataEntryBase& entry, const EntryRow& row) {
  const EntryNamer& namer = namerSlot();
  return namer ? namer(entry, row) : std::string();
}

void ListServices::setEntryNamer(EntryNamer namer) {
  namerSlot() = std::move(namer);
}
