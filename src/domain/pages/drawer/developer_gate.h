// Who sees the developer row and page: a developer build (the developer flag), or the signed-in
// user whose id the build configures as the developer's. The gate only hides views; what lies
// behind them that matters (the administrative import) is authorised by the service.
#pragma once

#include <cstdint>

// `developerUserId` 0 means none is configured; a signed-out user (id 0) never matches.
bool developerGateOpen(bool devMode, std::int64_t ptid, std::int64_t developerUserId);
