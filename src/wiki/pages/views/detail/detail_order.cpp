/*
 * Lists a table's rows as pointers, in the stored order of the row table named by the subtype
 * found for the given id.
 */
#include "wiki/pages/views/detail/detail_order.h"

#include "gamedata/cache.h"

std::vector<const DataTDRow*> detailOrder(const std::string& table, std::int64_t id) {
  const TableRows& rows = Cache::getTableRows(Cache::findSubTypeName(table, id));
  return {rows.begin(), rows.end()};
}
