/*
 * Implements the shared list logic. A route's parseType and parseFilterParams choose the table and
 * preset the filters from the query. applyFilters then rebuilds everything from data(): it runs
 * the filters that are on, then the keyword, organize and countGroups, and writes rows and groups
 * together. setFilters and toggleStarFilter notify the page so that it re-filters. jumpTo and
 * setHighlight move the grid and rebuild only the card signals they touch, kept in entryStates.
 */
#include "domain/wiki/lists/list_delegate.h"

#include <algorithm>

#include "base/sdk/core/logger.h"
#include "domain/filters/star_filter.h"
#include "domain/gamedata/cache.h"
#include "domain/wiki/lists/keyword_filter.h"
#include "domain/wiki/lists/list_services.h"

namespace {

// "{a: 1, keyword: x}", the form the console lines show a query in.
std::string queryText(const ListQuery& query) {
  std::string text = "{";
  for (const auto& [key, value] : query) {
    // A separator is added only once something follows the opening brace, so a one-entry query
    // prints as "{a: 1}".
    if (text.size() > 1) text += ", ";
    text += key + ": " + value;
  }
  return text + "}";
}

}  // namespace

ListDelegate::ListDelegate() = default;
ListDelegate::~ListDelegate() = default;

void ListDelegate::init() {
  initFilters();
  filterKeyword = std::make_shared<KeywordFilter>(this);
}

void ListDelegate::parseType(std::string_view main, std::optional<std::string> sub) {
  mainType = std::string(main);
  // The sub type is assigned only when it differs; passing none clears an earlier sub type.
  if (subTypeName != sub) subTypeName = std::move(sub);
}

void ListDelegate::parseFilterParams(const ListQuery& query) {
  // updateFilters runs first so that weapon lists reset and preset the current type's filter set,
  // not the previous one.
  updateFilters();
  for (std::size_t i = 0; i < filters.size(); ++i) {
    // Each filter is reset before presetting, so values from an earlier route do not survive into
    // a query that leaves them out.
    filters[i]->reset();
    handleQueryParams(query, filters[i]->filterKey(), i);
  }
  // The keyword filter is created here if init never ran, so a route can still set a keyword.
  if (!filterKeyword) filterKeyword = std::make_shared<KeywordFilter>(this);
  filterKeyword->reset();
  if (const auto it = query.find("keyword"); it != query.end()) {
    filterKeyword->keyword = it->second;
    filterKeyword->filterOn = true;
  }
  consolePrint("parseFilterParams: " + queryText(query) + " filters: " + std::to_string(filters.size()));
}

void ListDelegate::handleQueryParams(const ListQuery& query, std::string_view key, std::size_t index) {
  const auto it = query.find(std::string(key));
  // An out-of-range index or a missing parameter leaves the filter untouched; a present parameter
  // both sets the values and switches the filter on.
  if (it == query.end() || index >= filters.size()) return;
  filters[index]->values = Filter::parseValues(it->second);
  filters[index]->filterOn = true;
}

std::string ListDelegate::title() const {
  return {};
}

std::shared_ptr<DataEntryBase> ListDelegate::handler() const {
  // The cache is asked for a handler only once hasEntryHandler confirms it exists, so a table with
  // no descriptor gives null.
  if (!mainType || !Cache::hasEntryHandler(*mainType)) return nullptr;
  return Cache::getEntryHandler(*mainType);
}

ListRows ListDelegate::tableRows(std::string_view table, std::optional<std::string_view> sub) {
  ListRows out;
  const TableRows& source = Cache::getTableRows(table, sub);
  out.reserve(source.size());
  // Each cached table row is wrapped as an EntryRow, in table order.
  for (const DataTDRow* row : source) out.emplace_back(*row);
  return out;
}

ListRows ListDelegate::data() const {
  if (!mainType) return {};
  if (!subTypeName) return tableRows(*mainType);
  // Only a sub table of this list's kind (a weapon type's table under "weapons"): an address may
  // name any table here, and rows of another kind would reach this list's entry descriptor.
  if (*subTypeName == *mainType || Cache::findMainTypeName(*subTypeName) != *mainType) return {};
  return tableRows(*mainType, *subTypeName);
}

std::string ListDelegate::processor(const EntryRow& row, const ListDelegate& filtering) const {
  const std::shared_ptr<DataEntryBase> entry = handler();
  // Without a descriptor the search text is empty, so a non-empty keyword matches none of the
  // rows.
  return entry ? ListServices::entryName(*entry, row) : std::string();
}

std::vector<ListHeaderButton> ListDelegate::headerButtons() const {
  return {ListHeaderButton::spacer, ListHeaderButton::filter, ListHeaderButton::star};
}

bool ListDelegate::anyFilterOn() const {
  return std::any_of(filters.begin(), filters.end(), [](const auto& f) { return f && f->filterOn; });
}

Filter* ListDelegate::starFilter() const {
  for (const auto& f : filters) {
    if (f && f->filterKey() == "my_stars") return f.get();
  }
  return nullptr;
}

ListDelegate::EmptyReason ListDelegate::emptyReason() const {
  if (!rows.empty()) return EmptyReason::none;
  // Starred-only on, and none of the list's own rows starred (a weapon list holds one weapon type:
  // a starred weapon of another type does not count).
  if (const Filter* star = starFilter(); star != nullptr && star->filterOn && !star->values.empty() &&
                                         star->values.front() == 0 && star->apply(data(), this).empty()) {
    return EmptyReason::nothingStarred;
  }
  // A keyword hides rows even when its filterOn flag is off, so a non-empty keyword alone counts
  // as a reason for noMatch.
  if (anyFilterOn() || (filterKeyword != nullptr && !filterKeyword->keyword.empty()))
    return EmptyReason::noMatch;
  return EmptyReason::noRows;
}

void ListDelegate::applyFilters() {
  ListRows shown = data();
  for (const auto& filter : filters) {
    // The filters are applied in dialog order, each over the previous one's output; filters that
    // are off or null are skipped.
    if (filter && filter->filterOn) shown = filter->apply(shown, this);
  }
  consolePrint("list delegate: mainType: " + mainType.value_or("null"));
  // The keyword runs after the other filters, so search texts are built only for rows that got
  // past them.
  if (filterKeyword) shown = filterKeyword->apply(shown, this);
  organize(shown);
  // Groups are counted over the ordered rows before rows is assigned, so the two always describe
  // the same list.
  groups = countGroups(shown);
  rows = std::move(shown);
}

void ListDelegate::applyKeywordFilter(const std::string& text) {
  if (!filterKeyword) filterKeyword = std::make_shared<KeywordFilter>(this);
  filterKeyword->keyword = text;
  applyFilters();
}

void ListDelegate::notifyChanged() {
  if (onChanged) onChanged(*this);
  // onChanged runs before the page signal, so the page has already re-filtered when it rebuilds.
  refresher.rebuild();
}

void ListDelegate::setFilters(FilterList kept) {
  filters = std::move(kept);
  notifyChanged();
}

void ListDelegate::toggleStarFilter() {
  Filter* star = starFilter();
  if (!star) return;
  star->filterOn = !star->filterOn;
  notifyChanged();
}

std::int64_t ListDelegate::rowId(const EntryRow& row) const {
  const std::shared_ptr<DataEntryBase> entry = handler();
  return entry ? entry->entryId(row) : row.id();
}

std::int64_t ListDelegate::indexOf(std::int64_t id) const {
  const std::shared_ptr<DataEntryBase> entry = handler();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if ((entry ? entry->entryId(rows[i]) : rows[i].id()) == id) return static_cast<std::int64_t>(i);
  }
  return -1;
}

void ListDelegate::jumpTo(std::int64_t target) {
  // A negative target is a group-header cell code and is passed to the grid unchanged. An id is
  // turned into its row index, and an id not in the list (−1) does nothing.
  const std::int64_t code = target >= 0 ? indexOf(target) : target;
  if (code == -1) return;
  gridController.jumpTo(static_cast<int>(code));
  if (target >= 0) setHighlight(target);
}

void ListDelegate::setHighlight(std::int64_t id) {
  const std::optional<std::int64_t> previous = highlight;
  highlight = id;
  // Only the old and new highlighted cards are rebuilt; the rest of the grid keeps its state.
  if (previous) state(*previous).rebuild();
  state(id).rebuild();
}

FlowVoid& ListDelegate::state(std::int64_t id) {
  // operator[] inserts an empty slot for a new id, which is then filled, so every id gets exactly
  // one signal.
  std::unique_ptr<FlowVoid>& signal = entryStates[id];
  if (!signal) signal = std::make_unique<FlowVoid>();
  return *signal;
}

ListGroups countGroupRuns(const ListRows& rows, const std::function<std::int64_t(const EntryRow&)>& key) {
  ListGroups runs;
  // Counting starts with the key −1 and no rows. The first row's key opens a run, and each change
  // of key closes the previous run.
  std::int64_t current = -1;
  std::int64_t count = 0;
  for (const EntryRow& row : rows) {
    const std::int64_t k = key(row);
    if (k != current) {
      if (current != -1) runs.emplace_back(current, count);
      current = k;
      count = 0;
    }
    ++count;
  }
  // The last run is always appended, which gives (−1, 0) for empty rows. Keys 1, 1, 2 give (1, 2),
  // (2, 1).
  runs.emplace_back(current, count);
  return runs;
}
