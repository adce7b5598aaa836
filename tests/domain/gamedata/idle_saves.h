// Puts the process-wide debounced saves back at idle with nothing pending, as a new process has
// them: tests that drive the saves call it before and after.
#pragma once

#include "domain/gamedata/delay_requests/delay_requests.h"

inline void idleAllSaves() {
  DelayRequest* all[] = {&userdata::wikiDelayRequest(), &userdata::decorDelayRequest(),
                         &userdata::buildSortDelayRequest(), &userdata::talismanSortDelayRequest()};
  for (DelayRequest* r : all) r->reset();
  for (SortDelayRequest* r : {&userdata::buildSortDelayRequest(), &userdata::talismanSortDelayRequest()}) {
    r->pendingSortIDs.clear();
    r->sendingSortIDs.clear();
  }
}
