// The row a wiki entry descriptor reads: a row of the entry's table (a `DataTDRow`, or a
// `CustomTDRow` copy such as a craft weapon's merged row), or, for the custom-talisman entry, one
// of the user's saved talismans, which live in no table.
//
// A small non-owning reference that converts implicitly from either, so callers hand a table row
// to any entry as they always did; the referenced row must outlive it.
#pragma once

#include <cstdint>

class DataTDRow;
class UserTalisman;

class EntryRow {
 public:
  // NOLINTNEXTLINE(google-explicit-constructor): a table row is the usual argument.
  EntryRow(const DataTDRow& row) noexcept : row_(&row) {}
  // NOLINTNEXTLINE(google-explicit-constructor)
  EntryRow(const UserTalisman& talisman) noexcept : talisman_(&talisman) {}

  // The table row, or null for a talisman.
  const DataTDRow* tableRow() const { return row_; }
  // The talisman, or null for a table row.
  const UserTalisman* talisman() const { return talisman_; }
  // The table row; RangeError when this is a talisman (an entry of a table was handed one).
  const DataTDRow& table() const;
  // The talisman; RangeError when this is a table row.
  const UserTalisman& userTalisman() const;

  // The id: the row's first cell (0 when it holds no integer), or the talisman's `id`.
  std::int64_t id() const;

 private:
  const DataTDRow* row_ = nullptr;
  const UserTalisman* talisman_ = nullptr;
};
