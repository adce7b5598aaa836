// Accounts, sign-in tokens and user data of the stand-in service, kept in SQLite.
//
// Every statement is prepared with bound parameters. All members are safe to call from the
// server's worker threads: one connection, one mutex.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "secrets.h"

struct sqlite3;

namespace standin {

// Sign-in channels as the account host numbers them.
inline constexpr int kChannelEmail = 1;
inline constexpr int kChannelApple = 4;

using Json = nlohmann::ordered_json;

// The fixture accounts every database holds, for development, samples and tests.
namespace fixtures {
// An account that signs in by e-mail; bound to e-mail alone (binds [1]).
inline constexpr const char* kEmailUser = "hunter@example.com";
inline constexpr const char* kEmailPassword = "Hunter2024";
inline constexpr const char* kEmailUserUuid = "fixture-email-user";
// An account bound only to outside channels (binds [2, 4]); reached through the control listener.
inline constexpr const char* kOutsideUserUuid = "fixture-outside-user";
// Apple authorisation codes: one whose identity the outside user holds already (its sign-in
// answers an empty uuid), and one that no account holds.
inline constexpr const char* kBoundAppleCode = "apple-code-bound";
inline constexpr const char* kFreshAppleCode = "apple-code-fresh";
// The developer account, made only when the service is given the developer user id that the
// program is built with: signing in as it opens the program's developer page.
inline constexpr const char* kDeveloperUser = "developer@example.com";
inline constexpr const char* kDeveloperPassword = "Developer2024";
inline constexpr const char* kDeveloperUserUuid = "fixture-developer";
// Creation time of all three: 2023-11-14 22:13:20 UTC, in nanoseconds.
inline constexpr std::int64_t kCreateTimeNs = 1'700'000'000'000'000'000;
}  // namespace fixtures

// The identity an Apple authorisation code stands for.
std::string appleIdentity(const std::string& code);

struct Account {
  std::int64_t id = 0;
  std::string uuid;
  std::optional<std::string> email;
  std::string nickname;
  std::string imgUrl;
  std::int64_t createTimeNs = 0;
  std::vector<int> binds;  // sign-in channels bound to the account, ascending
};

enum class Outcome { Ok, Conflict, NotFound, Denied, Invalid, OverLimit };

// Which saved collection a request addresses.
enum class Collection { Builds, Talismans };

// Which whole-list member of the user's base data a save replaces.
enum class BaseList { Decors, Wikis };

// What one account may keep, as stored: saved items per collection, the size of one item, and
// all its saved data together (items of both collections and the whole lists). A sync reply is
// never much larger than the last; a build or a talisman is a small object (its gear is a share
// code), so the limits sit far above what the program saves.
struct SavedLimits {
  std::size_t itemsPerCollection = 1000;
  std::size_t itemBytes = 64u << 10;
  std::size_t accountBytes = 4u << 20;
};

// The answer to a save. Conflict: the save names the version it was based on ("lastModifiedTime")
// and another save has replaced that version since. NotFound: the item is not (or no longer) the
// account's. OverLimit: the save would take the account past one of its limits (a new item past
// the number of items, an item past its size, or the account's data past its size, unless the
// save makes it smaller); nothing changes. On Ok, `reply` holds the members of the save's reply.
struct Saved {
  Outcome outcome = Outcome::Ok;
  Json reply = Json::object();
};

class Database {
 public:
  // `path` is a file, created when missing, or ":memory:". A `developerUserId` above 0 is the id
  // the developer account gets (none is made when that id is another account's).
  explicit Database(const std::string& path, std::int64_t developerUserId = 0);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // --- Accounts ---------------------------------------------------------------------------
  // The new account's id, or none when the e-mail address is taken.
  std::optional<std::int64_t> createEmailAccount(const std::string& email, const std::string& password,
                                                 const std::string& nickname);
  // The account of that e-mail address when the password matches. Costs one password hash
  // whether or not the address has an account.
  std::optional<std::int64_t> checkEmailPassword(const std::string& email, const std::string& password);
  std::optional<Account> account(std::int64_t id);
  // The id of the account with that identifier.
  std::optional<std::int64_t> accountByUuid(const std::string& uuid);
  Outcome bindEmail(std::int64_t id, const std::string& email, const std::string& password);
  Outcome bindThirdParty(std::int64_t id, int channel, const std::string& uuid);
  // The account an external identity is bound to, if any.
  std::optional<std::int64_t> externalOwner(int channel, const std::string& uuid);
  // On success every token of the account but `keptToken` (the one of the request) is revoked.
  Outcome modifyPassword(std::int64_t id, const std::string& oldPassword, const std::string& newPassword,
                         const std::string& keptToken);
  // Removes the account with its bindings, tokens and every saved item.
  void deleteAccount(std::int64_t id);
  void recordPasswordReset(const std::string& email, const std::string& langCode);

  // --- Tokens -----------------------------------------------------------------------------
  // A new token for the account; only its SHA-256 is stored.
  std::string issueToken(std::int64_t id);
  bool checkToken(std::int64_t id, const std::string& token);
  void revokeAllTokens();

  // --- User data --------------------------------------------------------------------------
  // Every save below is one transaction: a save that is cut off (the process killed) leaves
  // nothing of itself, and no reader ever sees half of one.
  //
  // The "userData" member of a sync reply. A stored item that cannot be read back whole (which
  // only a damaged database holds) is left out, with one line on standard error per reply.
  Json userData(std::int64_t id);
  // The whole body of a sync reply, {"userData": userData(id)}, made once and shared until the
  // database next changes: clients that ask again and again cost one reading of the account.
  std::shared_ptr<const std::string> syncReply(std::int64_t id);
  // The sync reply of the account when it is made already and still right; none otherwise.
  std::shared_ptr<const std::string> cachedSyncReply(std::int64_t id);
  // What the account keeps, in bytes: about the length of its sync reply, known without making it.
  std::size_t keptBytes(std::int64_t id);
  void setLimits(const SavedLimits& limits);
  // Stores an item (moved in, never copied); the reply is {"id", "createTime",
  // "lastModifiedTime"}. An item with an id replaces the stored one: its "lastModifiedTime", when
  // the item has that member, must be the stored one (the version the client edited), or the save
  // is a Conflict. The stored sort id stays (orders change only through updateSort), and every
  // save gives the item a later "lastModifiedTime" than the one before.
  //
  // A new item (no id) may come with `createKey`, a key its client made for it. The account's
  // item stored under that key before is the one a lost answer left the client without: the save
  // replaces it, based on the version the saves with that key gave it last, instead of storing a
  // second item. When another save changed it since, the save is a Conflict whose reply names the
  // item ({"id"}). When the item stored under that key has been deleted since, the save is
  // NotFound: the item is gone (as for a save of a deleted item by its id), and the retry does not
  // bring it back. The keys of the latest 1000 deleted items of each collection are remembered.
  Saved saveItem(Collection kind, std::int64_t id, Json item, const std::string* createKey = nullptr);
  // Deletes the account's items with these ids; ids it does not hold are skipped. `basedOn`, when
  // given, holds per id the version the client saw ("lastModifiedTime"): when any of the items
  // was saved since, nothing is deleted and the answer is Conflict.
  Outcome removeItems(Collection kind, std::int64_t id, const std::vector<std::int64_t>& ids,
                      const std::vector<Json>* basedOn = nullptr);
  void updateSort(Collection kind, std::int64_t id,
                  const std::vector<std::pair<std::int64_t, std::int64_t>>& changes);
  // Replaces a whole list of the base data; the reply is {"lastModifiedTime"}. `basedOn` is the
  // save's "lastModifiedTime" member, when it has one: the version of the list the client
  // changed (null for a list never saved). A save based on another version than the stored one
  // is a Conflict and changes nothing.
  Saved saveList(BaseList list, std::int64_t id, const Json& items, const Json* basedOn);

  // --- News and uploads -------------------------------------------------------------------
  // The news of a language, pinned first; languages without items get the English ones.
  Json news(const std::string& lang);
  void recordUpload(const std::string& name, const std::string& storedPath, std::int64_t size);

 private:
  void migrate();
  void seedNews();
  void seedFixtures();
  void seedDeveloper(std::int64_t id);
  std::int64_t nowMs() const;
  // Whether the account stays within its limits when the item `itemId` of `kind` (`created` when
  // the save adds it), or with `itemId` 0 the whole list `list`, is stored as `bytes` bytes.
  // Called inside the save's transaction.
  bool fitsLimits(std::int64_t account, Collection kind, std::int64_t itemId, bool created,
                  std::size_t bytes);
  bool fitsLimits(std::int64_t account, BaseList list, std::size_t bytes);
  bool fitsAccountBytes(std::int64_t before, std::int64_t after) const;

  std::mutex mutex_;
  SavedLimits limits_;
  // Sync replies made at the database's state `syncStamp_` (its count of changed rows), by account;
  // `syncUse_` orders them by last use.
  struct CachedSync {
    std::shared_ptr<const std::string> text;
    std::uint64_t lastUse = 0;
  };
  std::mutex syncMutex_;   // one large sync reply is made at a time, and the others wait for it
  std::mutex cacheMutex_;  // the members below; taken before `mutex_`
  std::int64_t syncStamp_ = -1;
  std::map<std::int64_t, CachedSync> syncCache_;
  std::size_t syncCacheBytes_ = 0;
  std::uint64_t syncUse_ = 0;
  // What accounts keep (keptBytes), at the database's state `keptStamp_`.
  std::int64_t keptStamp_ = -1;
  std::map<std::int64_t, std::size_t> keptBytes_;
  sqlite3* db_ = nullptr;
  // What a refused sign-in is checked against when the address has no password.
  const PasswordHash refusalHash_;
};

}  // namespace standin
