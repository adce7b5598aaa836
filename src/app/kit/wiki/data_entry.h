// The wiki's descriptor of one kind of data entry: its display name, icon and address per row.
//
// The entries subsystem brings one class per table; until it does, stub descriptors of a few
// tables give what the detail-page blocks need (name, icon, address).
#pragma once

#include <QtCore/QString>

#include <memory>
#include <string>

#include "gamedata/delegate_bases.h"

class DataTDRow;
class QWidget;
struct CacheClassFactories;

class DataEntry : public DataEntryBase {
 public:
  virtual QString entryName(const DataTDRow& row) const = 0;
  virtual QWidget* icon(const DataTDRow& row) const = 0;
  virtual QString url(const DataTDRow& row) const = 0;

  // The entry's address: "app://enddrawer/detail/" + table key + "?id=" + id.
  static QString detailUrl(const QString& tableKey, const DataTDRow& row);
  // The descriptor registered for `table`, or null when none is or it is not a DataEntry.
  static std::shared_ptr<DataEntry> of(std::string_view table);
};

// Adds the stub descriptors of itemdata, monsters, quests, activities, armordata and
// skillcommondata to the cache's class constructors; a constructor already there is kept.
void addStubDataEntries(CacheClassFactories& classes);
