// The frame every equipment detail page body shares: a column of collapsible groups with 120
// pixels of room below the last (so it scrolls clear of the floating back button), and a guard
// that keeps one group's bad data from stopping the page.
#pragma once

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "base/sdk/core/logger.h"

class QWidget;

namespace detail_blocks {

// The groups in order, top-aligned; null entries (groups an entry does not have) are skipped.
QWidget* buildDetailBody(const std::vector<QWidget*>& groups);

// `build()`, or null with one log line when the rows it reads do not hold what it expects (a
// missing column or related row, a list shorter than expected): the page shows the rest.
template <class Build>
QWidget* guarded(const char* what, Build&& build) {
  try {
    return build();
  } catch (const std::exception& e) {
    Logger::get("wiki.detail").warning(std::string("cannot show ") + what + ": " + e.what());
    return nullptr;
  }
}

// The question mark the page header shows for an icon it cannot read.
QWidget* unknownIcon();

// `build()`, or the question mark when the row does not hold what the icon reads.
template <class Build>
QWidget* guardedIcon(const char* what, Build&& build) {
  QWidget* icon = guarded(what, std::forward<Build>(build));
  return icon != nullptr ? icon : unknownIcon();
}

}  // namespace detail_blocks
