/*
 * Describes medal rows: names come from Local by entry id, the icon from the row's "_MedalId", and
 * the page adds one description attribute.
 */
#include "features/wiki/entries/world/data_entry_medal.h"

#include "domain/gamedata/local.h"
#include "domain/gamedata/row_values.h"
#include "domain/wiki/values/entry_values.h"
#include "features/wiki/views/attr_description.h"
#include "ui/kit/image_views.h"
#include "ui/kit/wiki/wiki_layout.h"
#include "ui/kit/wiki_assets.h"

DataEntryMedal::DataEntryMedal() : TableDataEntry("medaldata", "loc_qyrn_medals", "勋章") {}

QString DataEntryMedal::entryName(const EntryRow& row, bool second) const {
  return wiki_detail::qs(Local::getMedalName(entryId(row), second));
}

AssetImageRef DataEntryMedal::iconRef(const EntryRow& row) const {
  return EntryValues::medalIcon(rowread::intOr0(row.table(), "_MedalId"));
}

// Only the name of iconRef's reference is passed on, so the picture comes from the same asset as
// the list icon, fitted whole inside its place.
QWidget* DataEntryMedal::buildIcon(const EntryRow& row) const {
  return shared_wiki_widgets::getAssetImage(wiki_detail::qs(iconRef(row).name), std::nullopt,
                                            ImageFit::contain);
}

// The row is unused: AttrDescription is given a lookup from an entry id to the medal's info text.
DataAttributes DataEntryMedal::attributes(const EntryRow&) const {
  DataAttributes list;
  list.push_back(std::make_unique<AttrDescription>([](std::int64_t id) { return Local::getMedalInfo(id); }));
  return list;
}
