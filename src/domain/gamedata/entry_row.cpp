/*
 * Resolves an EntryRow to the table row or saved talisman it points at, throws RangeError on the
 * wrong kind, and reads its id.
 */
#include "domain/gamedata/entry_row.h"

#include <variant>

#include "base/sdk/core/errors.h"
#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/user_talisman.h"

const DataTDRow& EntryRow::table() const {
  if (row_ == nullptr) throw RangeError("a saved talisman where a table row was expected");
  return *row_;
}

const UserTalisman& EntryRow::userTalisman() const {
  if (talisman_ == nullptr) throw RangeError("a table row where a saved talisman was expected");
  return *talisman_;
}

std::int64_t EntryRow::id() const {
  if (talisman_ != nullptr) return talisman_->id;
  // A missing row or one without cells yields id 0, as does a first cell that holds no integer.
  if (row_ == nullptr || row_->values.empty()) return 0;
  const auto* id = std::get_if<std::int64_t>(&row_->values.front());
  return id == nullptr ? 0 : *id;
}
