/*
 * Turns an end-drawer address into a table row and that table's delegate, ready for a page. The
 * delegate is looked up first, then the row. The three preparation calls run only after both are
 * found, so any failure logs one warning and returns nothing before the delegate is touched.
 */
#include "features/wiki/pages/detail/detail_route.h"

#include "base/sdk/core/logger.h"
#include "base/sdk/service/dizezo.h"
#include "domain/gamedata/cache.h"
#include "features/wiki/pages/detail/detail_delegate.h"

std::optional<PreparedDetail> prepareDetail(const EndDrawerRoute& route) {
  if (route.kind != EndDrawerRoute::Kind::detail) return std::nullopt;
  auto delegate = std::dynamic_pointer_cast<DetailDelegate>(Cache::getDetailDelegate(route.table));
  if (!delegate) {
    Dizezo::log().warning("enddrawer: no detail page for table \"" + route.table + "\"");
    return std::nullopt;
  }
  const DataTDRow* row = nullptr;
  // The safe lookup can still throw for a table that is not loaded. The catch turns that into the
  // same "no entry" warning as a missing id.
  try {
    row = Cache::getTableRowByIDSafely(route.table, route.id);
  } catch (const std::exception&) {
    row = nullptr;  // the table is not loaded; the lookup logged it
  }
  if (row == nullptr) {
    Dizezo::log().warning("enddrawer: no entry " + std::to_string(route.id) + " in table \"" + route.table +
                          "\"");
    return std::nullopt;
  }
  consolePrint("main: " + route.table);
  delegate->resetScroll();
  delegate->parseTypeID(route.table, route.id);
  delegate->parseDelegateParams(route.query);
  consolePrint("dele: " + delegate->toString());
  return PreparedDetail{row, delegate};
}
