/*
 * `custom` selects which filter list is active and which sign of a lock entry belongs to the shown
 * kind of card.
 */
#include "domain/wiki/choose/custom_mode_choose_delegate.h"

#include "domain/wiki/lists/keyword_filter.h"

void CustomModeChooseDelegate::updateFilters() {
  filters = filtersByMode[custom ? 1 : 0];
  for (const auto& filter : filters) {
    if (filter) filter->changeType(rowKind());
  }
}

void CustomModeChooseDelegate::parseDelegateParams(const ListQuery& query) {
  if (const auto it = query.find("custom"); it != query.end()) custom = it->second == "1";
  entryStates.clear();
}

void CustomModeChooseDelegate::parseFilterParams(const ListQuery& query) {
  updateFilters();
  // Both kinds are preset, not only the shown one, so switching kind later keeps the address's
  // filter values.
  for (const FilterList& list : filtersByMode) {
    for (const auto& filter : list) {
      if (!filter) continue;
      if (resetsFilters()) filter->reset();
      if (const auto it = query.find(std::string(filter->filterKey())); it != query.end()) {
        filter->values = Filter::parseValues(it->second);
        filter->filterOn = true;
      }
    }
  }
  if (!filterKeyword) filterKeyword = std::make_shared<KeywordFilter>(this);
  filterKeyword->reset();
  if (const auto it = query.find("keyword"); it != query.end()) {
    filterKeyword->keyword = it->second;
    filterKeyword->filterOn = true;
  }
}

void CustomModeChooseDelegate::lockInto(std::int64_t& entry, std::int64_t id, bool chosen) {
  const std::int64_t old = entry;
  entry = 0;
  stateOfSigned(old);
  // Custom piece 12 is written as −12, and game piece 12 as 12.
  if (chosen) entry = signedId(id);
  // The card is rebuilt on both a tick and an untick.
  state(id).rebuild();
}

void CustomModeChooseDelegate::stateOfSigned(std::int64_t old) {
  // A negative old value is a custom piece, whose card is shown only in custom mode. Old −12 in
  // custom mode rebuilds card 12; in game mode it rebuilds nothing.
  if (custom && old < 0) state(-old).rebuild();
  if (!custom && old > 0) state(old).rebuild();
}
