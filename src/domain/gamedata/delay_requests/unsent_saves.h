// What the debounced saves have not got to the service yet, kept on disk for the account it
// belongs to: the starred entries and decoration limits as the user changed them together with
// what they were changed from, and the sort ids not yet sent. A crash, a power cut or a sign-out
// loses none of it: the next sync of the same account (never another's) merges it into the
// service's lists like the session's own unsaved changes, and sends it.
//
// The record follows the session: within kKeepDelayMs of a change being made, sent, refused or
// answered (`changed`) it is written again, and an entry leaves it only once the service has
// answered that it holds the change. It is written on a thread of its own (BackgroundFileWriter):
// the interface thread only takes a copy of the lists; a write a full disk refused is tried again
// on the program's scheduler until one goes through. A sign-out keeps the session's changes at
// once and the saves forget them (`sessionEnds`); the end of the program keeps and waits for the
// disk (`keepAndFlush`).
//
// Stored as JSON text in kFileName beside the preferences, one record per user id (as text):
// {"<userId>": {"decors": {"base", "changed"}?, "wikis": {"base", "changed"}?, "buildSorts":
// [[id, sortId]...]?, "talismanSorts": [...]?}}. A list change holds only the entries that differ
// ("base" the ones removed or renumbered as they were, "changed" as they are now), so a record is
// as large as what waits, not as the lists. Earlier versions kept the text in the preferences
// under kKey; it is moved to the file when first read.
//
// What is read back is bounded by what the service takes: a text longer than kMaxKeptBytes is
// dropped, and so is a user's record holding a change whose save's whole body would be larger than
// one request carries (kMaxSaveBytes), each with one warning. Interface thread only.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

class UserData;

namespace unsent_saves {

inline constexpr const char* kFileName = "unsent_saves.json";
// Where earlier versions kept the record: a text in the preferences.
inline constexpr const char* kKey = "unsent_user_saves";
// The service refuses a request body larger than this: no list save carries more.
inline constexpr std::size_t kMaxSaveBytes = std::size_t{1} << 20;
// A user's record holds at most two list changes (each side within one save) and the sort
// changes; a text beyond four saves' worth is no record this program wrote.
inline constexpr std::size_t kMaxKeptBytes = 4 * kMaxSaveBytes;
// A change is on disk this long after it was made, at most (plus the time the disk takes).
inline constexpr int kKeepDelayMs = 500;

// Where the record lives: `file`, written off the interface thread; none keeps it in memory
// alone (tests). Forgets what was read from the earlier place; the next use reads it anew. A user
// data already in use keeps its session but hands nothing of it over to the new place.
void open(std::optional<std::filesystem::path> file);
// Forgets what was read, as a new process would: the next use reads the stored text again, once
// the writes asked for have ended. For tests.
void reopen();

// Something the saves hold has changed (a change noted; a save sent, refused or answered; a
// sync applied): the current session's record is written again within kKeepDelayMs.
void changed();
// Writes the current session's record now, without the delay (the writer still writes it off the
// interface thread).
void keepSoon();
// Writes the record of `userId` now from `ud`'s session: what its lists and the four saves have
// not got to the service yet, after what an earlier session kept for that user unless `ud` has
// taken that in. Notes `userId` as the session's account. Nothing for user 0.
void keep(UserData& ud, std::int64_t userId);

// At a sync of user `userId`, before its reply is applied: hands what an earlier session kept for
// that user to `ud` (UserData::carried, which the reply's lists take in) and to the sort saves,
// and notes in `ud` that its session now holds it (UserData::keptChangesOf). The record stays
// until the saves have got it to the service. A session that holds another account's changes
// ends first (they are kept for that account).
void takeBack(UserData& ud, std::int64_t userId);

// The service answered a save, or a sync was applied: the record follows (changed).
void confirmed(UserData& ud);

// `ud`'s session ends (a sign-out): its changes are kept for its account now, and the four saves
// forget them, so nothing of one account is ever sent for another.
void sessionEnds(UserData& ud);

// `ud` is replaced by a new user data (a restart of the program's views) while the account stays
// signed in: its changes are kept now and go into the new session at its sync, like an earlier
// run's. The saves go on.
void sessionReplaced(UserData& ud);

// The end of the program: keeps the current session's changes now (a write a full disk refused
// is tried once more) and waits, at most `limit`, until the record's write has ended. True when
// it had.
bool keepAndFlush(std::chrono::milliseconds limit);

// The record's text as stored now, once every write asked for has ended; none when there is
// none. For tests and tools.
std::optional<std::string> storedText();

}  // namespace unsent_saves
