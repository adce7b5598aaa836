// The detail steps of the end-drawer route: find the table's detail delegate and the row, and
// prepare the delegate for the address (resetScroll, parseTypeID, parseDelegateParams). The route
// runs them when it builds a detail page; the page runs them again whenever it becomes current
// after having been covered, since the delegate is shared by every page of its table.
#pragma once

#include <memory>
#include <optional>

#include "domain/wiki/pages/end_drawer_route.h"

class DataTDRow;
class DetailDelegate;

struct PreparedDetail {
  const DataTDRow* row = nullptr;
  std::shared_ptr<DetailDelegate> delegate;
};

// The delegate is looked up first, so that only the name of a table with a detail page reaches
// the row lookup. None (with one log line) for a table without a detail delegate or an id
// without a row; the delegate is then left as it was.
std::optional<PreparedDetail> prepareDetail(const EndDrawerRoute& route);
