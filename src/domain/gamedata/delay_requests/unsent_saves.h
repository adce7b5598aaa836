// What the debounced saves had not got to the service when the program ended (the service was
// unreachable or failing, or the wait at quitting was over), kept in the preferences for the next
// run: the starred entries and decoration limits as the user changed them together with what they
// were changed from, and the sort ids not yet sent. At the next sync of the same user they are
// merged into the service's lists like this session's own unsaved changes, and sent.
//
// Stored under kKey as JSON text, one record per user id (as text): {"<userId>": {"decors":
// {"base", "changed"}?, "wikis": {"base", "changed"}?, "buildSorts": [[id, sortId]...]?,
// "talismanSorts": [...]?}}. A damaged text is dropped with a log line. Interface thread only.
#pragma once

#include <cstdint>

class UserData;

namespace unsent_saves {

inline constexpr const char* kKey = "unsent_user_saves";

// Keeps in the preferences what `ud` and the four saves have not saved for the signed-in user
// `userId`, together with what an earlier run kept for that user and no sync has taken yet.
// Removes the user's record when nothing is left; other users' records stay. Nothing for user 0.
void keep(const UserData& ud, std::int64_t userId);

// At a sync of user `userId`, before its reply is applied: hands what an earlier run kept for that
// user to `ud` (UserData::carried, which the reply's lists take in) and to the sort saves, and
// removes the user's record. Other users' records stay.
void takeBack(UserData& ud, std::int64_t userId);

}  // namespace unsent_saves
