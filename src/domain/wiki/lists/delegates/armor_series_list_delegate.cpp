/*
 * Lists armour series with rarity then star filters and name-plus-id search text. Order comes in
 * two steps: data() sorts the fetched rows by "_SortId", then organize applies index-descending
 * order to what is shown.
 */
#include "domain/wiki/lists/delegates/armor_series_list_delegate.h"

#include <tuple>

#include "domain/filters/equipment_filters.h"
#include "domain/filters/star_filter.h"
#include "domain/gamedata/armor_series_row.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/lists/row_order.h"

// Named for what it lists: under the wiki's own title the page read as the wiki's front page.
std::string ArmorSeriesListDelegate::title() const {
  return Local::tr("loc_qyrn_armor_series", {.def = "防具系列"});
}

void ArmorSeriesListDelegate::initFilters() {
  filters = {RarityFilter::armorseries(), std::make_shared<StarFilter>("armorseriesdata")};
}

std::string ArmorSeriesListDelegate::processor(const EntryRow& row, const ListDelegate& filtering) const {
  const std::int64_t id = row.id();
  // The id is appended so a series number typed in the keyword can match too.
  return Local::getSearchableName(id, &Local::getArmorSeriesName) + std::to_string(id);
}

void ArmorSeriesListDelegate::organize(ListRows& rows) const {
  sortByIndexDescending(rows);
}

ListRows ArmorSeriesListDelegate::data() const {
  ListRows series = ListDelegate::data();
  sortRowsBy(series, [](const EntryRow& r) { return orderInt(r, "_SortId"); });
  return series;
}
