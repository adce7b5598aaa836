/*
 * Filters decoration rows by slot level and by decoration kind, each reading one column of the
 * row's table through DecorRow and keeping matching rows through keepRows.
 */
#include "domain/filters/decor_filters.h"

#include "domain/gamedata/decor_row.h"
#include "domain/gamedata/local.h"

// --- DecorSlotFilter ------------------------------------------------------------------------------

ListRows DecorSlotFilter::apply(const ListRows& rows, const ListDelegateBase*) const {
  if (!hasValues(1)) return refuse("no slot level chosen");
  // Choice 0 means slot level 1, so choice 2 keeps size-3 decorations; only values[0] is read.
  const std::int64_t level = values[0] + 1;
  // intCell gives none for a missing or non-integer size, which never equals level, so such rows
  // are dropped.
  return keepRows(rows,
                  [level](const EntryRow& row) { return intCell(DecorRow::size(row.table())) == level; });
}

std::string DecorSlotFilter::showName() const {
  return Local::tr("loc_qyrn_decor_size", {.def = "插槽等级"});
}

// --- DecorTypeFilter ------------------------------------------------------------------------------

ListRows DecorTypeFilter::apply(const ListRows& rows, const ListDelegateBase*) const {
  // Unlike the slot filter, an empty selection passes every row instead of refusing; only
  // values[0] is compared.
  if (values.empty()) return rows;
  const std::int64_t type = values[0];
  return keepRows(rows, [type](const EntryRow& row) { return DecorRow::decorType(row.table()) == type; });
}

std::string DecorTypeFilter::showName() const {
  return Local::tr("loc_qyrn_filter_decor_type", {.def = "装饰品类型"});
}
