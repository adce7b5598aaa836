// One criterion of a list: an on flag and a short list of integers that says what is selected.
//
// Every wiki list and picker narrows its rows with an ordered list of filters; the list applies
// those that are on, in order, each keeping a subset of what the one before kept. A kind reads
// its `values` in its own way (chosen indexes, a single choice, or a comparator followed by
// thresholds). Values come from the filter dialog's editors and from `app://` queries, which
// news, game texts and the history carry, so every kind checks them when it applies: values it
// cannot read (too few, a comparator or table index out of range) keep no row and write one log
// line, and so does a row whose data breaks an accessor's contract; nothing reads outside a list.
//
// Plain C++; interface thread only. The filter dialog and the editors live in editors/.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/sdk/core/errors.h"
#include "domain/gamedata/entry_row.h"
#include "domain/gamedata/row_values.h"

class ListDelegateBase;

// The rows a list filters: table rows (the cache's own or copies) or saved talismans.
using ListRows = std::vector<EntryRow>;
using FilterValues = std::vector<std::int64_t>;

class Filter;
// A list's filters in dialog order. Shared: a picker with two modes puts one object in both.
using FilterList = std::vector<std::shared_ptr<Filter>>;

class Filter {
 public:
  virtual ~Filter() = default;
  Filter(const Filter&) = delete;
  Filter& operator=(const Filter&) = delete;

  // The filter takes part only while on.
  bool filterOn = false;
  // The selection; its meaning belongs to the kind.
  FilterValues values;

  void checkFilter(bool on) { filterOn = on; }
  // The kind's default values, switched off.
  virtual void reset() {
    values = resetValues_;
    filterOn = false;
  }
  // The rows that pass, in input order, as a new list; `rows` is left as it is. `delegate` is the
  // list that filters (no kind here needs it).
  virtual ListRows apply(const ListRows& rows, const ListDelegateBase* delegate) const = 0;
  // The filter's localised label in the dialog.
  virtual std::string showName() const { return {}; }
  // The query parameter that presets this filter.
  virtual std::string_view filterKey() const = 0;
  // The table the rows come from now ("armor", "customamulet", …); kinds whose tested value
  // depends on it switch their accessor, the others ignore it.
  virtual void changeType(std::string_view type) {}

  // A query parameter's values: the text split at every ",", each piece read as an integer, a
  // piece that is none giving 0; so "" gives [0] and "3,x,5" gives [3, 0, 5].
  static FilterValues parseValues(std::string_view text);

 protected:
  // Built switched off with its reset values.
  explicit Filter(FilterValues resetValues = {})
      : values(resetValues), resetValues_(std::move(resetValues)) {}

  // Keeps the rows for which `keep` answers true. A row whose accessor reports a data error
  // (a missing series row, a short list) is dropped; one log line per call says how many were.
  template <class Keep>
  ListRows keepRows(const ListRows& rows, Keep&& keep) const {
    ListRows kept;
    kept.reserve(rows.size());
    std::size_t dropped = 0;
    std::string firstError;
    for (const EntryRow& row : rows) {
      try {
        if (keep(row)) kept.push_back(row);
      } catch (const DataError& e) {
        if (dropped++ == 0) firstError = e.what();
      } catch (const std::logic_error& e) {
        if (dropped++ == 0) firstError = e.what();
      }
    }
    if (dropped > 0) logDroppedRows(dropped, firstError);
    return kept;
  }

  // No row, with one log line naming the filter, its values and `why`.
  ListRows refuse(std::string_view why) const;
  // True when `value` is one of `values` (a linear search: selections hold a few entries).
  bool isChosen(std::int64_t value) const {
    return std::find(values.begin(), values.end(), value) != values.end();
  }
  // True when `values` holds at least `count` entries.
  bool hasValues(std::size_t count) const { return values.size() >= count; }
  // True when `values` is non-empty and every entry lies in [0, size).
  bool allIndexesBelow(std::int64_t size) const;
  // The integer of a stored cell; none for a missing column or a cell of another kind.
  static std::optional<std::int64_t> intCell(StoredCell cell);
  // The integer list of a stored cell; null for a missing column or a cell of another kind.
  static const TdIntList* intListCell(StoredCell cell);

 private:
  FilterValues resetValues_;

  void logDroppedRows(std::size_t count, const std::string& firstError) const;
};
