#include "features/wiki/pages/detail/detail_order.h"

#include "domain/gamedata/cache.h"
#include "domain/wiki/lists/list_delegate.h"

std::vector<const DataTDRow*> detailOrder(const std::string& table, std::int64_t id) {
  const TableRows& rows = Cache::getTableRows(Cache::findSubTypeName(table, id));
  ListRows ordered;
  ordered.reserve(rows.size());
  for (const DataTDRow* row : rows) ordered.emplace_back(*row);
  // The list page's order. organize reads no state the page sets, so the shared delegate is only
  // asked, never changed. Tables without a list of their own (maps, melodies) get the general
  // delegate, which keeps table order without being set up.
  if (Cache::hasListDelegate(table)) {
    if (auto list = std::dynamic_pointer_cast<ListDelegate>(Cache::getListDelegate(table)))
      list->organize(ordered);
  }
  std::vector<const DataTDRow*> out;
  out.reserve(ordered.size());
  for (const EntryRow& row : ordered) {
    if (const DataTDRow* tableRow = row.tableRow()) out.push_back(tableRow);
  }
  return out;
}
