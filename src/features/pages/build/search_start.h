// What every start of a build search from the search pages shares: the user's side of the job
// made from a copy of the conditions, and the result store emptied before the start.
#pragma once

#include "domain/buildsim/engine/worker_user_settings.h"

namespace search_start {

// The job's user side: `conditions`, data sets [1, 1, 1, 1], the decorations the user may use
// (UserData::genBuildDecors), the user's talismans, no armour of the user's own.
WorkerUserSettings settingsFor(ConditionData conditions);
// The conditions of the saved preset as a copy of their own: the job is fixed when the search
// starts, and edits made while it runs reach only the next search.
ConditionData presetConditions();
// Empties the results and the result filter (with `extra` also the extra skills found), then
// re-filters, which fires the search notifier.
void clearResults(bool extra);
// After a start: a start the coordinator could not make shows its error as a warning.
void reportFailure();

}  // namespace search_start
