// The list of a table that has no list delegate of its own: the table's rows in table order under
// the wiki title, with no filters and no groups. The cache makes a new one (initialised) for
// every request of such a table; the caller owns it.
#pragma once

#include "domain/wiki/lists/list_delegate.h"

class GeneralWikiListDelegate : public ListDelegate {
 public:
  // "百科".
  std::string title() const override;
};
