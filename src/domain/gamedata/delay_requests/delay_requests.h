// The four process-wide debounced saves. Each is created on first use and lives for the process:
// restarts of the root view and sign-outs leave them running. Their state goes to the current
// user data's `syncState`, so the badge shows the state of whichever save changed last.
#pragma once

#include "domain/gamedata/delay_requests/decor_delay_request.h"
#include "domain/gamedata/delay_requests/sort_delay_request.h"
#include "domain/gamedata/delay_requests/wiki_delay_request.h"

namespace userdata {

WikiDelayRequest& wikiDelayRequest();          // "/user/wikis/save"
DecorDelayRequest& decorDelayRequest();        // "/user/decors/save"
SortDelayRequest& buildSortDelayRequest();     // "/user/builds/updateSort"
SortDelayRequest& talismanSortDelayRequest();  // "/user/talismans/updateSort"

}  // namespace userdata
