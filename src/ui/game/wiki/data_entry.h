// The wiki's descriptor of one kind of data entry: which table it reads, how a row's id, name,
// icon and address are found, what a list card shows under the icon and beside the name, and
// which attribute views summarise the row.
//
// One stateless instance per table key is registered in `Cache::handlers` by every `Cache::init`
// (the entry classes live in src/features/wiki/entries; `addDataEntries` plugs them in). Everything that
// shows a row of a table by its key goes through it: the list cards, the keyword search, the
// related-entry rows and wiki links of rich texts, the global search, the starred entries, the
// previous/next buttons of detail pages and the gear cards of the editors.
//
// A list card calls, in this order: icon, entryName, url, buildNameSuffix, buildIconSuffix,
// attributes, then buildAttributes with that list. Operations that take a row expect an existing
// row of the entry's table (or, for the custom talisman entry, a saved talisman): callers that
// start from an id fetch the row first (`Cache::getTableRowByIDSafely`) and show nothing without
// one. Keys from outside data are checked with `Cache::hasEntryHandler` (or `of`) first.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "domain/gamedata/asset_image_ref.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/delegate_bases.h"
#include "ui/game/wiki/data_attribute.h"

class DataTD;
class DataTDRow;
class QWidget;
struct CacheClassFactories;

// Receives the view that shows a row's name and returns the view to show in its place (the name
// with a level marker, a chapter tag or a gap box around it). List cards hand it to the kit's list
// title as its `nameBuilder`; an empty function leaves the name alone.
using NameBuilder = std::function<QWidget*(QWidget* nameView)>;

class DataEntry : public DataEntryBase {
 public:
  // --- The data type ------------------------------------------------------------------------
  // The localised name of the data type ("武器"), the source label of search results and the
  // heading of a group of starred entries.
  virtual QString typeName() const = 0;
  // The entry's table, or null when it is not loaded (or the entry has none: custom talismans).
  // The weapon entry needs the weapon-type table as `subType` (the list's sub type, or
  // `Cache::findSubTypeName("weapons", id)`); the others ignore it.
  virtual DataTD* dataTable(std::optional<std::string_view> subType = std::nullopt) const = 0;
  // The rows of dataTable(subType) in table order, or null when that table is not loaded.
  const TableRows* data(std::optional<std::string_view> subType = std::nullopt) const;

  // --- One row ------------------------------------------------------------------------------
  // `entryId` (the row's first cell, or a saved talisman's id) comes from DataEntryBase.
  // The row's localised name; `second` asks for the second data language where the table has one.
  virtual QString entryName(const EntryRow& row, bool second = false) const = 0;
  // The picture that stands for the row, with its tint, as data: what `icon` draws and what the
  // wiki links of rich texts show inline, without building a view.
  virtual AssetImageRef iconRef(const EntryRow& row) const = 0;
  // A new view of the row's icon (entries whose icon is more than one picture draw their own).
  QWidget* icon(const EntryRow& row) const;
  // What stands under the icon in list and gear cards (a column 56 wide): the rarity badge and
  // the slot strip of equipment. Never null; by default an empty box of no size.
  virtual QWidget* buildIconSuffix(const EntryRow& row) const;
  // What goes around the name; by default none.
  virtual NameBuilder buildNameSuffix(const EntryRow& row) const;
  // A new list of new attribute objects for the row, in display order; by default none.
  virtual DataAttributes attributes(const EntryRow& row) const;
  // One view per attribute, built for `row` in list order, in a column aligned to the start edge
  // (an empty list gives an empty column). The list may come from another row of the same kind.
  QWidget* buildAttributes(const EntryRow& row, const DataAttributes& attributes) const;
  // The row's app:// address: its detail page, a map marker's map, a talisman's editor.
  virtual QString url(const EntryRow& row) const = 0;

  // --- Helpers ------------------------------------------------------------------------------
  // The descriptor registered for `table`, or null when none is or it is not a DataEntry.
  static std::shared_ptr<DataEntry> of(std::string_view table);
  // How many icon views entries have built in this process; tests check that a path builds none.
  static int iconViewsBuilt();

 protected:
  // The view `icon` returns; by default the picture of iconRef with its tint resolved.
  virtual QWidget* buildIcon(const EntryRow& row) const;
};
