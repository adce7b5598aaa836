// The logic of one list page: which table it shows, which filters it offers, how a row is
// searched, ordered and grouped, what the page title and header buttons are, and which rows are
// highlighted. Every wiki list and every chooser is one generic page (`PageWikiList`) driven by a
// delegate; subclasses override the hooks below.
//
// Delegates are long-lived: the game-data cache makes one per table key (and one per chooser key)
// at every start, runs `init`, and hands the same object to every page that opens the list. A
// route then calls, in this order, `parseType`, `parseDelegateParams` and `parseFilterParams`; the
// page installs `onChanged`, sets `highlight` and runs `applyFilters`.
//
// Plain C++: the views (header, grid, cards) are Qt classes in views/, one family per `viewKind`,
// found through a registry the program fills at start-up. Interface thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/flow/flow_state.h"
#include "base/kit_models/dynamic_grid_controller.h"
#include "domain/filters/filter.h"
#include "domain/gamedata/delegate_bases.h"

class DataEntryBase;
class KeywordFilter;
class StarFilter;

// The query parameters of a list address, by name.
using ListQuery = std::map<std::string, std::string>;
// Runs of equal group keys over the ordered rows: (group key, row count), in row order.
using ListGroups = std::vector<std::pair<std::int64_t, std::int64_t>>;

// The views a list header shows, in row order. `spacer` takes the free width.
enum class ListHeaderButton {
  spacer,
  selectAll,   // choosers that exclude: choose or unchoose everything shown
  weaponType,  // weapon lists: the weapon-type dialog
  weaponTree,  // weapon lists: the weapon-tree dialog
  filter,      // the filter dialog; lit while any filter is on
  star,        // starred entries only; present only with a "my_stars" filter
  custom,      // talisman choosers: switches between the game's and the user's talismans
};

class ListDelegate : public ListDelegateBase, public std::enable_shared_from_this<ListDelegate> {
 public:
  ListDelegate();
  ~ListDelegate() override;

  // --- State --------------------------------------------------------------------------------
  // One rebuild signal per entry card, made on first request (`state`).
  std::map<std::int64_t, std::unique_ptr<FlowVoid>> entryStates;
  // Table key of the list ("weapons", "armordata", …), set by parseType.
  std::optional<std::string> mainType;
  // The sub table: for weapons the weapon-type table ("longsword" … "bow"); none elsewhere.
  std::optional<std::string> subTypeName;
  // Installed by the page that shows the delegate: called after the user changed filters, the
  // star filter, the keyword or the weapon type, so that the page re-filters.
  std::function<void(ListDelegate&)> onChanged;
  // The entry drawn as highlighted; the grid opens at it.
  std::optional<std::int64_t> highlight;
  // The filters the list offers, in dialog order (shared objects: the dialog edits them).
  FilterList filters;
  // The keyword search, apart from `filters`; made by init.
  std::shared_ptr<KeywordFilter> filterKeyword;
  // The filtered, ordered rows and their group runs (none: an ungrouped grid). Written only by
  // applyFilters; they always describe the same list.
  ListRows rows;
  std::optional<ListGroups> groups;
  // The page's rebuild signal.
  FlowVoid refresher;
  // The cell the grid shows first; jumpTo moves a grid that is showing.
  DynamicGridController gridController;

  // --- Set-up and routes ----------------------------------------------------------------------
  // initFilters, then a fresh keyword filter (off, empty) owned by this delegate.
  void init() override;
  // Builds the list's filter objects into `filters`.
  virtual void initFilters() {}
  // Puts the current filter set into `filters` (weapon lists: the current type's set).
  virtual void updateFilters() {}
  // Sets `mainType`, and `subTypeName` to `sub` (none included) when it differs.
  virtual void parseType(std::string_view main, std::optional<std::string> sub);
  // The delegate's own query parameters; choosers read theirs.
  virtual void parseDelegateParams(const ListQuery& query) {}
  // updateFilters; each filter reset, then preset from the query parameter of its key; the
  // keyword filter reset, then set and switched on by "keyword". Parameters that name no filter
  // change nothing; values that are no integers read as 0.
  virtual void parseFilterParams(const ListQuery& query);
  // Presets filters[index] from the parameter `key` when the query has it.
  void handleQueryParams(const ListQuery& query, std::string_view key, std::size_t index);

  // --- What the list is -----------------------------------------------------------------------
  // The page title (localised).
  virtual std::string title() const;
  // The settings key under which the filter dialog remembers its tab.
  virtual std::string filterKey() const { return "wiki_list_filter_key"; }
  // 0 for a wiki list, 1 for a chooser (choose mode: cards show and change a chosen state).
  virtual int delegateType() const { return 0; }
  // The entry descriptor of the rows: by default that of `mainType`; null when none is registered.
  virtual std::shared_ptr<DataEntryBase> handler() const;
  // The rows before filtering: the sub table's when `subTypeName` names a table of the list's
  // kind, else the rows of `mainType`; empty when the table is not loaded. A sub type from an
  // address that names no sub table of `mainType` gives no rows (never another table's rows).
  virtual ListRows data() const;
  // A row's search text for the keyword filter; by default the entry's name.
  virtual std::string processor(const EntryRow& row, const ListDelegate& filtering) const;
  // Sorts `rows` in place; the order decides the groups. By default keeps the order.
  virtual void organize(ListRows& rows) const {}
  // The runs of equal group keys of ordered rows; none for an ungrouped list.
  virtual std::optional<ListGroups> countGroups(const ListRows& rows) const { return std::nullopt; }

  // --- What the views read --------------------------------------------------------------------
  // The view family that builds the grid and its cards ("common", "skills", "decors").
  virtual std::string_view viewKind() const { return "common"; }
  // Nominal cell width of the grid.
  virtual double cellWidth() const { return 260; }
  // The header text of a group of the common grid; none: the grid shows no group headers.
  virtual std::optional<std::string> groupTitle(std::int64_t key) const { return std::nullopt; }
  // A choice keeps the chooser open.
  virtual bool multiSelect() const { return false; }
  // Numeric cards: the skill grid's level line, the decoration grid's count line (choosers whose
  // `selection` holds numbers).
  virtual bool numMode() const { return false; }
  // The header row, in order.
  virtual std::vector<ListHeaderButton> headerButtons() const;
  // Whether the filter button shows (the list has filters) and is lit (one of them is on).
  bool hasFilters() const { return !filters.empty(); }
  bool anyFilterOn() const;
  // The starred-entries filter of `filters`, or null (no star button then).
  Filter* starFilter() const;
  // Why `rows` is empty, so the page can say so rather than show a blank grid: `none` while there
  // are rows; `nothingStarred` when the starred-only filter is on and no entry of the list is
  // starred; `noMatch` when a filter or the keyword left nothing; `noRows` when the table has none.
  enum class EmptyReason { none, nothingStarred, noMatch, noRows };
  EmptyReason emptyReason() const;

  // --- Operations -----------------------------------------------------------------------------
  // Re-filters: the filters that are on, in order; the console line "list delegate: mainType: …";
  // the keyword; organize; countGroups. Changes no filter, fires nothing.
  virtual void applyFilters();
  // Stores the keyword and re-filters.
  void applyKeywordFilter(const std::string& text);
  // Called when the user submits the keyword field.
  virtual void onSubmitKeywordFilter(const std::string& text) {}
  // Tells the page that the user changed something: onChanged (when set), then the page signal.
  void notifyChanged();
  // The filter dialog closed: `kept` becomes the filter list, then notifyChanged.
  void setFilters(FilterList kept);
  // The star button: inverts the starred-entries filter's on flag, then notifyChanged.
  void toggleStarFilter();
  // Brings an entry (id ≥ 0) or a group header (cell code < 0) into view: the grid's target
  // becomes its cell, and an entry also becomes the highlight. An id that is not among `rows`
  // changes nothing.
  void jumpTo(std::int64_t target);
  // Moves the highlight, rebuilding only the previous and the new entry's card.
  void setHighlight(std::int64_t id);
  // The entry's card signal, made on first request.
  FlowVoid& state(std::int64_t id);
  // The entry id of a row (the descriptor's, else the row's first cell).
  std::int64_t rowId(const EntryRow& row) const;
  // The index in `rows` of the first row with that id, or −1.
  std::int64_t indexOf(std::int64_t id) const;

 protected:
  // The cached rows of the table for data(); empty when not loaded.
  static ListRows tableRows(std::string_view table, std::optional<std::string_view> sub = std::nullopt);
};

// Runs of equal keys over ordered rows ([−1, 0] for no rows), keyed by `key`.
ListGroups countGroupRuns(const ListRows& rows, const std::function<std::int64_t(const EntryRow&)>& key);
