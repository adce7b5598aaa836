/*
 * Describes map-marker rows from the marker's own row alone: the group id gives the name, the row
 * and its colour id give the icon, and the map id with the entry id gives the link.
 */
#include "features/wiki/entries/world/data_entry_map_marker.h"

#include "domain/gamedata/local.h"
#include "domain/gamedata/map_row.h"
#include "domain/gamedata/row_values.h"
#include "domain/wiki/values/entry_values.h"
#include "ui/game/wiki/wiki_layout.h"

DataEntryMapMarker::DataEntryMapMarker() : TableDataEntry("map_markers", "loc_qyrn_markers", "地图标记") {}

QString DataEntryMapMarker::entryName(const EntryRow& row, bool) const {
  // Markers of one group share a name, since it depends on loot_type_id alone and not on the
  // marker's id.
  return wiki_detail::qs(Local::getMarkerGroupName(rowread::intOr0(row.table(), "loot_type_id")));
}

AssetImageRef DataEntryMapMarker::iconRef(const EntryRow& row) const {
  const DataTDRow& marker = row.table();
  return {MapRow::getIconName(marker, true), ImageTint::gameColor(rowread::intOr0(marker, "icon_color_id"))};
}

QString DataEntryMapMarker::url(const EntryRow& row) const {
  return wiki_detail::qs(EntryValues::markerUrl(rowread::intOr0(row.table(), "map_id"), entryId(row)));
}
