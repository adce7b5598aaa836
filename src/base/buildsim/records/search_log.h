// The logger the search records and the preparation write to: the service client's own, so the
// lines land in the daily log file with everything else.
#pragma once

#include "base/sdk/core/logger.h"

inline Logger& searchLog() {
  return Logger::get("Dizezo");
}
