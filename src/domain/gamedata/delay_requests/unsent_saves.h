// What the debounced saves had not got to the service when the program ended (the service was
// unreachable or failing, or the wait at quitting was over), kept in the preferences for the next
// run: the starred entries and decoration limits as the user changed them together with what they
// were changed from, and the sort ids not yet sent. At the next sync of the same user they are
// merged into the service's lists like this session's own unsaved changes, and sent.
//
// Stored under kKey as JSON text, one record per user id (as text): {"<userId>": {"decors":
// {"base", "changed"}?, "wikis": {"base", "changed"}?, "buildSorts": [[id, sortId]...]?,
// "talismanSorts": [...]?}}. A damaged text is dropped with a log line.
//
// A record leaves the preferences only once the service has answered that it holds the changes:
// until then a crash of the program, or a sign-out, leaves it for the next sync. What is read back
// is bounded: a text longer than kMaxKeptBytes, or a user's record with a list longer than
// kMaxKeptEntries, holds more than the service takes in a save and is dropped with one warning.
// Interface thread only.
#pragma once

#include <cstddef>
#include <cstdint>

class UserData;

namespace unsent_saves {

inline constexpr const char* kKey = "unsent_user_saves";
// A save of a list takes at most about 1 MB at the service; a record holds at most four lists
// (each list as it was and as changed) for each user, and the sort changes.
inline constexpr std::size_t kMaxKeptBytes = std::size_t{8} << 20;
// No list of 1 MB holds more entries than this (the shortest starred address is longer than ten
// bytes).
inline constexpr std::size_t kMaxKeptEntries = 100000;

// Keeps in the preferences what `ud` and the four saves have not saved for the signed-in user
// `userId`, together with what an earlier run kept for that user and `ud` has not taken in.
// Removes the user's record when nothing is left; other users' records stay. Nothing for user 0.
void keep(const UserData& ud, std::int64_t userId);

// At a sync of user `userId`, before its reply is applied: hands what an earlier run kept for that
// user to `ud` (UserData::carried, which the reply's lists take in) and to the sort saves, and
// notes in `ud` that its session now holds them (UserData::keptChangesOf). The record stays. Does
// nothing when the session holds them already. Other users' records stay.
void takeBack(UserData& ud, std::int64_t userId);

// The service answered a save: when `ud`'s session holds a kept record, the record becomes what
// the session still has not saved, and goes when that is nothing.
void confirmed(UserData& ud);

}  // namespace unsent_saves
