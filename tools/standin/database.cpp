#include "database.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <stdexcept>

#include <sqlite3.h>

#include "base/sdk/core/bounded_json.h"
#include "base/sdk/core/decode_error.h"
#include "news_seed.h"
#include "secrets.h"

namespace standin {
namespace {

// One prepared statement; parameters are bound by position, never spliced into the SQL.
class Statement {
 public:
  // Throws when the SQL does not compile, so an existing Statement always holds a prepared handle;
  // the length -1 makes SQLite read the SQL up to its terminating zero.
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
      throw std::runtime_error(std::string("sqlite prepare: ") + sqlite3_errmsg(db));
    }
  }
  // Owns stmt_ alone: copying is deleted below, so each handle is finalized exactly once.
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Positions count from 1, as in SQLite, and each bind returns *this so calls chain, as in
  // insert.bind(1, id).bind(2, uuid).
  Statement& bind(int i, std::int64_t v) {
    sqlite3_bind_int64(stmt_, i, v);
    return *this;
  }
  Statement& bind(int i, const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the bound string may be a temporary
    // that is gone before the step runs.
    sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& bind(int i, const std::vector<unsigned char>& v) {
    sqlite3_bind_blob(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // Used for the client_key of an item created without a key.
  Statement& bindNull(int i) {
    sqlite3_bind_null(stmt_, i);
    return *this;
  }

  // True while a row is available.
  bool step() {
    // Anything other than a row or the end, such as a busy or I/O error, is thrown with the
    // connection's message.
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw std::runtime_error(std::string("sqlite step: ") + sqlite3_errmsg(db_));
  }
  // Runs a statement that returns no rows; false on a constraint violation.
  bool run() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_DONE) return true;
    // Masking to the low byte turns extended codes such as a UNIQUE or FOREIGN KEY violation into
    // SQLITE_CONSTRAINT; callers report that false as a taken address, binding or key.
    if ((rc & 0xff) == SQLITE_CONSTRAINT) return false;
    throw std::runtime_error(std::string("sqlite run: ") + sqlite3_errmsg(db_));
  }

  // Column numbers count from 0 here, unlike the bind positions.
  std::int64_t integer(int col) const { return sqlite3_column_int64(stmt_, col); }
  bool isNull(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }
  std::string text(int col) const {
    // A NULL column gives a null pointer and so an empty string; taking the byte count keeps any
    // zero bytes inside the text.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col))) : std::string();
  }
  std::vector<unsigned char> blob(int col) const {
    // A NULL or empty blob gives an empty vector.
    const auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(stmt_, col));
    return p ? std::vector<unsigned char>(p, p + sqlite3_column_bytes(stmt_, col))
             : std::vector<unsigned char>();
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// Runs SQL without parameters, possibly several statements separated by semicolons; the message
// SQLite allocated is copied before it is freed, then thrown.
void exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : "unknown";
    sqlite3_free(error);
    throw std::runtime_error("sqlite: " + message);
  }
}

// BEGIN IMMEDIATE … COMMIT, rolled back when left without a commit (a statement threw). A process
// killed inside leaves a journal that SQLite rolls back when the file is next opened: what a
// transaction changes is seen whole or not at all.
class Transaction {
 public:
  // IMMEDIATE takes the write lock at BEGIN, so the reads a save makes before writing cannot be
  // overtaken by another writer to the file.
  explicit Transaction(sqlite3* db) : db_(db) { exec(db_, "BEGIN IMMEDIATE"); }
  // The ROLLBACK result is ignored because a destructor must not throw; a COMMIT that threw leaves
  // committed_ false, so the changes are rolled back here.
  ~Transaction() {
    if (!committed_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit() {
    exec(db_, "COMMIT");
    committed_ = true;
  }

 private:
  sqlite3* db_;
  bool committed_ = false;
};

bool hasColumn(sqlite3* db, const char* table, const char* column) {
  Statement info(db,
                 (std::string("SELECT 1 FROM pragma_table_info('") + table + "') WHERE name = ?").c_str());
  info.bind(1, std::string(column));
  return info.step();
}

// A version time after `previous` (when it is one): two saves within one millisecond still get
// different versions.
std::int64_t laterThan(const Json& previous, std::int64_t now) {
  // Examples: previous 5000 with now 5000 gives 5001; previous 4000 with now 5000 gives 5000; a
  // null previous, as for a new item, gives now. This also keeps versions rising if the wall clock
  // steps back.
  if (previous.is_number_integer() && previous.get<std::int64_t>() >= now)
    return previous.get<std::int64_t>() + 1;
  return now;
}

// Any kind other than Builds maps to talismans; the result is spliced into SQL and also stored as
// removed_keys.kind.
const char* table(Collection kind) {
  return kind == Collection::Builds ? "builds" : "talismans";
}

// The keys of deleted items kept per account and collection, the latest.
constexpr std::size_t kRemovedKeysKept = 1000;

// A stored text that bounded_json cannot read gives the fallback instead of an exception, so one
// damaged row fails neither a sync nor a save.
Json parseOr(const std::string& text, Json fallback) {
  try {
    return bounded_json::parseOrdered(text);
  } catch (const DecodeError&) {
    return fallback;
  }
}

// All the account's saved data as stored, in bytes: both collections and the whole lists.
std::int64_t storedBytes(sqlite3* db, std::int64_t account) {
  // CAST to BLOB makes length count bytes rather than characters; ?1 is bound once and used by all
  // three subqueries, and an account without a user_base row adds 0 for its lists. talisman_stars
  // is not counted.
  Statement select(
      db,
      "SELECT (SELECT coalesce(sum(length(CAST(item AS BLOB))), 0) FROM builds WHERE account_id = ?1)"
      " + (SELECT coalesce(sum(length(CAST(item AS BLOB))), 0) FROM talismans WHERE account_id = ?1)"
      " + coalesce((SELECT length(CAST(decors AS BLOB)) + length(CAST(wikis AS BLOB)) FROM user_base"
      " WHERE account_id = ?1), 0)");
  select.bind(1, account);
  // Aggregates always give one row, so the step's result is not tested.
  select.step();
  return select.integer(0);
}

// Sync replies kept for reuse, all together, beside those that replies being sent keep alive.
constexpr std::size_t kMaxCachedSyncBytes = 8u << 20;
// A sync reply larger than this gives the memory it was made from back to the system.
constexpr std::size_t kTrimAfterSyncBytes = 1u << 20;
// The sizes of what accounts keep, remembered at most for this many accounts.
constexpr std::size_t kMaxKeptSizes = 10000;
// The sync replies of accounts that keep more than this are made one at a time.
constexpr std::size_t kMakeAloneBytes = 256u << 10;

}  // namespace

// refusalHash_ is set before anything else so checkEmailPassword always has it; FULLMUTEX lets
// this one connection be used from several threads.
Database::Database(const std::string& path, std::int64_t developerUserId) : refusalHash_(unmatchableHash()) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    // sqlite3_open_v2 may set db_ even when it fails, and that handle must be closed; a null db_
    // means SQLite could not allocate one.
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw std::runtime_error("cannot open database " + path + ": " + message);
  }
  // SQLite leaves foreign keys off per connection unless asked; with them on, the ON DELETE
  // CASCADE clauses take effect, which deleteAccount relies on.
  exec(db_, "PRAGMA foreign_keys = ON");
  // The schema must exist before the seeds insert into it.
  migrate();
  seedNews();
  seedFixtures();
  if (developerUserId > 0) seedDeveloper(developerUserId);
}

// The first 32 characters of the hash of the code with an "apple:" prefix, so the same code always
// gives the same external id; the fixture account is bound to the id of a fixed code.
std::string appleIdentity(const std::string& code) {
  return sha256Hex("apple:" + code).substr(0, 32);
}

void Database::seedFixtures() {
  // Each fixture is made only while its uuid is absent, so restarts keep it and its data; the
  // password is hashed before the lock is taken.
  if (!accountByUuid(fixtures::kEmailUserUuid)) {
    const auto hashed = hashPassword(fixtures::kEmailPassword);
    std::lock_guard lock(mutex_);
    Statement insert(db_,
                     "INSERT INTO accounts (uuid, email, nickname, salt, hash, create_time_ns) "
                     "VALUES (?, ?, 'Hunter', ?, ?, ?)");
    insert.bind(1, std::string(fixtures::kEmailUserUuid)).bind(2, std::string(fixtures::kEmailUser));
    insert.bind(3, hashed.salt).bind(4, hashed.hash).bind(5, fixtures::kCreateTimeNs);
    insert.run();
  }
  if (!accountByUuid(fixtures::kOutsideUserUuid)) {
    // The lock is released before the bindThirdParty calls, which take mutex_ themselves; the new
    // id is read while the lock is still held, right after the insert.
    std::int64_t id = 0;
    {
      std::lock_guard lock(mutex_);
      Statement insert(
          db_,
          "INSERT INTO accounts (uuid, email, nickname, create_time_ns) VALUES (?, NULL, 'Wanderer', ?)");
      insert.bind(1, std::string(fixtures::kOutsideUserUuid)).bind(2, fixtures::kCreateTimeNs);
      insert.run();
      id = sqlite3_last_insert_rowid(db_);
    }
    bindThirdParty(id, 2, "wx-fixture-wanderer");
    bindThirdParty(id, kChannelApple, appleIdentity(fixtures::kBoundAppleCode));
  }
}

// The developer account takes the requested id as its primary key; one already made (found by
// uuid) is left as it is, and when another account holds the id only a warning is printed.
void Database::seedDeveloper(std::int64_t id) {
  if (accountByUuid(fixtures::kDeveloperUserUuid)) return;
  if (account(id)) {
    std::cerr << "ollaro-standin: account " << id << " exists; no developer account is made\n";
    return;
  }
  const auto hashed = hashPassword(fixtures::kDeveloperPassword);
  std::lock_guard lock(mutex_);
  Statement insert(db_,
                   "INSERT INTO accounts (id, uuid, email, nickname, salt, hash, create_time_ns) "
                   "VALUES (?, ?, ?, 'Developer', ?, ?, ?)");
  insert.bind(1, id).bind(2, std::string(fixtures::kDeveloperUserUuid));
  insert.bind(3, std::string(fixtures::kDeveloperUser)).bind(4, hashed.salt).bind(5, hashed.hash);
  insert.bind(6, fixtures::kCreateTimeNs);
  insert.run();
}

std::optional<std::int64_t> Database::accountByUuid(const std::string& uuid) {
  std::lock_guard lock(mutex_);
  Statement select(db_, "SELECT id FROM accounts WHERE uuid = ?");
  select.bind(1, uuid);
  if (!select.step()) return std::nullopt;
  return select.integer(0);
}

Database::~Database() {
  sqlite3_close(db_);
}

void Database::migrate() {
  // email is UNIQUE but may be NULL, and SQLite lets many rows hold NULL in a UNIQUE column, so
  // accounts without an address never collide; salt and hash stay NULL for an account without a
  // password, which checkEmailPassword and modifyPassword test.
  exec(db_, R"sql(
    CREATE TABLE IF NOT EXISTS accounts (
      id INTEGER PRIMARY KEY AUTOINCREMENT,
      uuid TEXT NOT NULL UNIQUE,
      email TEXT UNIQUE,
      nickname TEXT NOT NULL,
      img_url TEXT NOT NULL DEFAULT '',
      salt BLOB,
      hash BLOB,
      create_time_ns INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS binds (
      account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      channel INTEGER NOT NULL,
      external_uuid TEXT NOT NULL,
      UNIQUE (channel, external_uuid),
      UNIQUE (account_id, channel));
    CREATE TABLE IF NOT EXISTS tokens (
      token_hash TEXT PRIMARY KEY,
      account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE);
    CREATE TABLE IF NOT EXISTS password_resets (
      email TEXT NOT NULL, lang TEXT NOT NULL, time_ms INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS builds (
      id INTEGER PRIMARY KEY AUTOINCREMENT,
      account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      item TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS talismans (
      id INTEGER PRIMARY KEY AUTOINCREMENT,
      account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      item TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS user_base (
      account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
      decors TEXT NOT NULL DEFAULT '[]',
      wikis TEXT NOT NULL DEFAULT '[]',
      talisman_stars TEXT NOT NULL DEFAULT '[]');
    CREATE TABLE IF NOT EXISTS news (
      id INTEGER PRIMARY KEY,
      lang TEXT NOT NULL, title TEXT NOT NULL, thumb TEXT NOT NULL, submit_date INTEGER NOT NULL,
      category TEXT NOT NULL, content TEXT NOT NULL, pinned INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS uploads (
      id INTEGER PRIMARY KEY AUTOINCREMENT,
      name TEXT NOT NULL, stored_path TEXT NOT NULL, size INTEGER NOT NULL, time_ms INTEGER NOT NULL);
  )sql");
  // A sync and each save's limits read one account's items.
  exec(db_,
       "CREATE INDEX IF NOT EXISTS builds_account ON builds(account_id);"
       "CREATE INDEX IF NOT EXISTS talismans_account ON talismans(account_id);");
  // The versions of the whole-list saves; NULL for a list never saved. Databases of older
  // stand-ins gain the columns.
  for (const char* column : {"decors_time", "wikis_time"}) {
    // ADD COLUMN without a default gives existing rows NULL, which reads as a list never saved.
    if (!hasColumn(db_, "user_base", column)) {
      exec(db_, (std::string("ALTER TABLE user_base ADD COLUMN ") + column + " INTEGER").c_str());
    }
  }
  // The key a client made for a new item (NULL for items of clients without keys), and the version
  // the saves with that key gave the item last.
  for (const Collection kind : {Collection::Builds, Collection::Talismans}) {
    const std::string name = table(kind);
    if (!hasColumn(db_, name.c_str(), "client_key")) {
      exec(db_, ("ALTER TABLE " + name + " ADD COLUMN client_key TEXT").c_str());
    }
    if (!hasColumn(db_, name.c_str(), "client_key_time")) {
      exec(db_, ("ALTER TABLE " + name + " ADD COLUMN client_key_time INTEGER").c_str());
    }
    // The partial unique index lets an account use each key once per collection, while the NULL
    // keys of keyless items never collide.
    exec(db_, ("CREATE UNIQUE INDEX IF NOT EXISTS " + name + "_client_key ON " + name +
               " (account_id, client_key) WHERE client_key IS NOT NULL")
                  .c_str());
  }
  // The keys of deleted items: a create retried with one must not bring its item back.
  exec(db_, R"sql(
    CREATE TABLE IF NOT EXISTS removed_keys (
      account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      kind TEXT NOT NULL,
      client_key TEXT NOT NULL,
      PRIMARY KEY (account_id, kind, client_key));
  )sql");
}

// The delete and all inserts are one transaction, so the replaced news are committed as a whole.
void Database::seedNews() {
  // The news are seeded content, not user data: every start replaces them, so a database kept from
  // an older stand-in serves the current items.
  std::lock_guard lock(mutex_);
  exec(db_, "BEGIN");
  exec(db_, "DELETE FROM news");
  for (const SeedNews& item : seededNews()) {
    // The statement is prepared again for each item and finalized at the end of the iteration.
    Statement insert(db_,
                     "INSERT INTO news (id, lang, title, thumb, submit_date, category, content, pinned) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    insert.bind(1, item.id)
        .bind(2, item.lang)
        .bind(3, item.title)
        .bind(4, item.picture)
        .bind(5, item.submitDate)
        .bind(6, item.category)
        .bind(7, item.content)
        .bind(8, item.pinned);
    insert.run();
  }
  exec(db_, "COMMIT");
}

// Wall-clock milliseconds since the epoch; the clock can step back, which laterThan covers for
// versions.
std::int64_t Database::nowMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A taken address breaks the UNIQUE constraint on email, run returns false, and the caller gets
// nullopt; a uuid clash would read the same way.
std::optional<std::int64_t> Database::createEmailAccount(const std::string& email,
                                                         const std::string& password,
                                                         const std::string& nickname) {
  const auto hashed = hashPassword(password);
  const auto createNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
  std::lock_guard lock(mutex_);
  Statement insert(db_,
                   "INSERT INTO accounts (uuid, email, nickname, salt, hash, create_time_ns) "
                   "VALUES (?, ?, ?, ?, ?, ?)");
  insert.bind(1, randomHex(16)).bind(2, email).bind(3, nickname).bind(4, hashed.salt).bind(5, hashed.hash);
  insert.bind(6, static_cast<std::int64_t>(createNs));
  if (!insert.run()) return std::nullopt;
  return sqlite3_last_insert_rowid(db_);
}

std::optional<std::int64_t> Database::checkEmailPassword(const std::string& email,
                                                         const std::string& password) {
  // An unknown address, or an account without a password, is checked against a stand-in hash: a
  // refusal costs one password hash either way, so its time does not tell whether the address has
  // an account.
  std::optional<std::int64_t> id;
  PasswordHash stored = refusalHash_;
  {
    std::lock_guard lock(mutex_);
    Statement select(db_, "SELECT id, salt, hash FROM accounts WHERE email = ?");
    select.bind(1, email);
    // Column 1 is the salt; an account without a password leaves stored as refusalHash_ and id
    // empty, so the !id test below refuses it even if verifyPassword matched.
    if (select.step() && !select.isNull(1)) {
      id = select.integer(0);
      stored.salt = select.blob(1);
      stored.hash = select.blob(2);
    }
  }
  if (!verifyPassword(password, stored) || !id) return std::nullopt;
  return id;
}

// The e-mail channel is not stored in binds; it is added when the account has an address, and the
// sort puts kChannelEmail in order among the bound channels.
std::optional<Account> Database::account(std::int64_t id) {
  std::lock_guard lock(mutex_);
  Statement select(db_, "SELECT uuid, email, nickname, img_url, create_time_ns FROM accounts WHERE id = ?");
  select.bind(1, id);
  if (!select.step()) return std::nullopt;
  Account a;
  a.id = id;
  a.uuid = select.text(0);
  if (!select.isNull(1)) a.email = select.text(1);
  a.nickname = select.text(2);
  a.imgUrl = select.text(3);
  a.createTimeNs = select.integer(4);
  if (a.email) a.binds.push_back(kChannelEmail);
  Statement binds(db_, "SELECT channel FROM binds WHERE account_id = ? ORDER BY channel");
  binds.bind(1, id);
  while (binds.step()) a.binds.push_back(static_cast<int>(binds.integer(0)));
  std::sort(a.binds.begin(), a.binds.end());
  return a;
}

Outcome Database::bindEmail(std::int64_t id, const std::string& email, const std::string& password) {
  const auto hashed = hashPassword(password);
  std::lock_guard lock(mutex_);
  // Binding replaces an address bound before; one taken by another account is refused.
  Statement update(db_, "UPDATE accounts SET email = ?, salt = ?, hash = ? WHERE id = ?");
  update.bind(1, email).bind(2, hashed.salt).bind(3, hashed.hash).bind(4, id);
  // A constraint failure means another account has the address; sqlite3_changes then tells whether
  // any account has this id.
  if (!update.run()) return Outcome::Conflict;
  return sqlite3_changes(db_) > 0 ? Outcome::Ok : Outcome::NotFound;
}

// The two UNIQUE constraints of binds refuse an external id already bound to any account and a
// second binding of one channel for the same account; both give Conflict.
Outcome Database::bindThirdParty(std::int64_t id, int channel, const std::string& uuid) {
  std::lock_guard lock(mutex_);
  Statement insert(db_, "INSERT INTO binds (account_id, channel, external_uuid) VALUES (?, ?, ?)");
  insert.bind(1, id).bind(2, static_cast<std::int64_t>(channel)).bind(3, uuid);
  return insert.run() ? Outcome::Ok : Outcome::Conflict;
}

std::optional<std::int64_t> Database::externalOwner(int channel, const std::string& uuid) {
  std::lock_guard lock(mutex_);
  Statement select(db_, "SELECT account_id FROM binds WHERE channel = ? AND external_uuid = ?");
  select.bind(1, static_cast<std::int64_t>(channel)).bind(2, uuid);
  if (!select.step()) return std::nullopt;
  return select.integer(0);
}

// The old password is verified and the new one hashed outside the lock; the lock is taken again
// only for the writes.
Outcome Database::modifyPassword(std::int64_t id, const std::string& oldPassword,
                                 const std::string& newPassword, const std::string& keptToken) {
  PasswordHash stored;
  {
    std::lock_guard lock(mutex_);
    Statement select(db_, "SELECT salt, hash FROM accounts WHERE id = ?");
    select.bind(1, id);
    if (!select.step()) return Outcome::NotFound;
    if (select.isNull(0)) return Outcome::Invalid;  // no password to change
    stored.salt = select.blob(0);
    stored.hash = select.blob(1);
  }
  if (!verifyPassword(oldPassword, stored)) return Outcome::Denied;
  const auto hashed = hashPassword(newPassword);
  std::lock_guard lock(mutex_);
  Statement update(db_, "UPDATE accounts SET salt = ?, hash = ? WHERE id = ?");
  update.bind(1, hashed.salt).bind(2, hashed.hash).bind(3, id);
  update.run();
  // Removes every other token of the account, so other sessions must sign in again while the one
  // making the change keeps working; tokens are stored as hashes, so the kept token is hashed to
  // match.
  Statement revoke(db_, "DELETE FROM tokens WHERE account_id = ? AND token_hash != ?");
  revoke.bind(1, id).bind(2, sha256Hex(keptToken));
  revoke.run();
  return Outcome::Ok;
}

// An unknown id deletes nothing; the cascade also removes the account's removed_keys rows.
void Database::deleteAccount(std::int64_t id) {
  std::lock_guard lock(mutex_);
  // Cascades to bindings, tokens, builds, talismans and the user's base data.
  Statement remove(db_, "DELETE FROM accounts WHERE id = ?");
  remove.bind(1, id);
  remove.run();
}

// Only records the request with its language and time; nothing here sends mail.
void Database::recordPasswordReset(const std::string& email, const std::string& langCode) {
  std::lock_guard lock(mutex_);
  Statement insert(db_, "INSERT INTO password_resets (email, lang, time_ms) VALUES (?, ?, ?)");
  insert.bind(1, email).bind(2, langCode).bind(3, nowMs());
  insert.run();
}

// Only the SHA-256 hex of the token is stored; the plain token is returned once, and checkToken
// hashes what it is given to find the row.
std::string Database::issueToken(std::int64_t id) {
  const std::string token = randomHex(32);
  std::lock_guard lock(mutex_);
  Statement insert(db_, "INSERT INTO tokens (token_hash, account_id) VALUES (?, ?)");
  insert.bind(1, sha256Hex(token)).bind(2, id);
  insert.run();
  return token;
}

bool Database::checkToken(std::int64_t id, const std::string& token) {
  // An empty token or an id below 1 is refused without a query; a token must belong to the given
  // account, not merely exist.
  if (token.empty() || id <= 0) return false;
  std::lock_guard lock(mutex_);
  Statement select(db_, "SELECT 1 FROM tokens WHERE token_hash = ? AND account_id = ?");
  select.bind(1, sha256Hex(token)).bind(2, id);
  return select.step();
}

void Database::revokeAllTokens() {
  std::lock_guard lock(mutex_);
  exec(db_, "DELETE FROM tokens");
}

// The reply holds userBase, whose decors and wikis each carry their list plus a lastModifiedTime
// once saved, and talismanStars, then userTalismans and userBuilds with items in ascending id
// order.
Json Database::userData(std::int64_t id) {
  // The stored texts are read under the lock, all at once; they are parsed after it, so that a
  // large account's holds up no other request for long.
  struct Stored {
    std::optional<std::string> decors, wikis, stars;
    std::optional<std::int64_t> decorsTime, wikisTime;
    std::vector<std::pair<std::int64_t, std::string>> talismans, builds;
  } stored;
  {
    std::lock_guard lock(mutex_);
    Statement base(db_,
                   "SELECT decors, wikis, talisman_stars, decors_time, wikis_time FROM user_base "
                   "WHERE account_id = ?");
    base.bind(1, id);
    if (base.step()) {
      stored.decors = base.text(0);
      stored.wikis = base.text(1);
      stored.stars = base.text(2);
      if (!base.isNull(3)) stored.decorsTime = base.integer(3);
      if (!base.isNull(4)) stored.wikisTime = base.integer(4);
    }
    for (const auto kind : {Collection::Talismans, Collection::Builds}) {
      Statement select(db_, kind == Collection::Builds
                                ? "SELECT id, item FROM builds WHERE account_id = ? ORDER BY id"
                                : "SELECT id, item FROM talismans WHERE account_id = ? ORDER BY id");
      select.bind(1, id);
      auto& list = kind == Collection::Builds ? stored.builds : stored.talismans;
      while (select.step()) list.emplace_back(select.integer(0), select.text(1));
    }
  }
  Json decors = {{"decors", Json::array()}}, wikis = {{"wikis", Json::array()}};
  Json stars = Json::array();
  // Without a user_base row every list stays empty and no version is given; resetting the decors
  // text frees it before the items are parsed.
  if (stored.decors) {
    decors["decors"] = parseOr(*stored.decors, Json::array());
    wikis["wikis"] = parseOr(*stored.wikis, Json::array());
    stars = parseOr(*stored.stars, Json::array());
    if (stored.decorsTime) decors["lastModifiedTime"] = *stored.decorsTime;
    if (stored.wikisTime) wikis["lastModifiedTime"] = *stored.wikisTime;
    stored.decors.reset();
  }
  std::size_t damaged = 0;
  auto items = [&](std::vector<std::pair<std::int64_t, std::string>>& texts) {
    Json list = Json::array();
    for (auto& [itemId, text] : texts) {
      Json item = parseOr(text, Json());
      // Each text is freed right after it is parsed, so a large account's raw texts and parsed
      // items are not both held for the whole list.
      std::string().swap(text);
      const auto it = item.is_object() ? item.find("id") : item.end();
      // An item is left out when it is not an object or its id is missing, not an integer, or
      // differs from the row id, as row 7 whose JSON says id 8; it is counted in damaged.
      if (it == item.end() || !it->is_number_integer() || it->get<std::int64_t>() != itemId) {
        ++damaged;
        continue;
      }
      list.push_back(std::move(item));
    }
    return list;
  };
  Json data = Json::object();
  data["userBase"] = {
      {"decors", std::move(decors)}, {"wikis", std::move(wikis)}, {"talismanStars", {{"stars", stars}}}};
  data["userTalismans"] = {{"talismans", items(stored.talismans)}};
  data["userBuilds"] = {{"builds", items(stored.builds)}};
  if (damaged > 0) {
    std::cerr << "ollaro-standin: the sync of account " << id << " left out " << damaged
              << " stored item(s) that could not be read\n";
  }
  return data;
}

// Steps: find the stored item by id or by create key, check the version the save is based on,
// insert a placeholder for a new item, stamp id, userId, createTime and lastModifiedTime, check
// limits, write, commit. Any return before commit lets the Transaction roll back, so a refused
// create leaves no placeholder.
Saved Database::saveItem(Collection kind, std::int64_t id, Json item, const std::string* createKey) {
  const std::int64_t now = nowMs();
  std::int64_t itemId = 0;
  // A missing, non-integer or non-positive id makes the save a create.
  if (item.contains("id") && item["id"].is_number_integer()) itemId = item["id"].get<std::int64_t>();
  std::lock_guard lock(mutex_);
  Transaction transaction(db_);
  Json createTime = now;
  Json previousTime;
  // The stored item this save replaces, found by its id or by the key of its creation.
  std::optional<Json> old;
  bool retriedCreate = false;
  Json keyedVersion;
  if (itemId > 0) {
    const std::string sql =
        std::string("SELECT item FROM ") + table(kind) + " WHERE id = ? AND account_id = ?";
    Statement select(db_, sql.c_str());
    select.bind(1, itemId).bind(2, id);
    // An id of another account reads as not found, like an id that does not exist.
    if (!select.step()) return {Outcome::NotFound};
    old = parseOr(select.text(0), Json::object());
  } else if (createKey) {
    const std::string sql = std::string("SELECT id, item, client_key_time FROM ") + table(kind) +
                            " WHERE account_id = ? AND client_key = ?";
    Statement select(db_, sql.c_str());
    select.bind(1, id).bind(2, *createKey);
    if (select.step()) {
      itemId = select.integer(0);
      old = parseOr(select.text(1), Json::object());
      // keyedVersion stays null when client_key_time was never set.
      if (!select.isNull(2)) keyedVersion = select.integer(2);
      retriedCreate = true;
    } else {
      // The create was stored and its item deleted since: the retry finds it gone.
      Statement removed(db_, "SELECT 1 FROM removed_keys WHERE account_id = ? AND kind = ? AND client_key = ?");
      removed.bind(1, id).bind(2, table(kind)).bind(3, *createKey);
      // Without this check, a retried create whose item was deleted would insert the item again.
      if (removed.step()) return {Outcome::NotFound};
    }
  }
  if (old) {
    // A stored item that is not an object, or has no version, gives a null version.
    const Json stored = old->is_object() ? old->value("lastModifiedTime", Json()) : Json();
    // Example: a create that stored version 5000 and lost its answer is retried; the item still
    // holds 5000, equal to client_key_time, so the retry overwrites it. Had another save moved it
    // to 5001, the conflict reply carries the id so the client can find the item.
    if (retriedCreate) {
      // Based on the version the saves with the key gave the item last: anything later was
      // another save, which the retry must not undo.
      if (stored != keyedVersion) return {Outcome::Conflict, Json{{"id", itemId}}};
    } else if (const auto basedOn = item.find("lastModifiedTime");
               basedOn != item.end() && *basedOn != stored) {
      // A save of the version the client last read replaces it; one based on an older version would
      // silently undo what another client saved meanwhile.
      return {Outcome::Conflict};
    }
    // The new version is derived from the stored one, so it is always above it.
    previousTime = stored;
    // createTime and sortId come from the stored item whatever the client sends, so a reorder made
    // by updateSort survives a later save.
    if (old->is_object() && old->contains("createTime")) createTime = (*old)["createTime"];
    if (old->is_object() && old->contains("sortId")) item["sortId"] = (*old)["sortId"];
  } else {
    // A new item first gets a '{}' row so SQLite assigns its id, which is written into the item
    // below; fitsLimits counts this placeholder.
    const std::string sql =
        std::string("INSERT INTO ") + table(kind) + " (account_id, item, client_key) VALUES (?, '{}', ?)";
    Statement insert(db_, sql.c_str());
    insert.bind(1, id);
    if (createKey) {
      insert.bind(2, *createKey);
    } else {
      insert.bindNull(2);
    }
    insert.run();
    itemId = sqlite3_last_insert_rowid(db_);
  }
  const std::int64_t modified = laterThan(previousTime, now);
  item["id"] = itemId;
  item["userId"] = id;
  item["createTime"] = createTime;
  item["lastModifiedTime"] = modified;
  const std::string text = item.dump();
  // Only a create is checked against the item count; a save of an existing item is checked only
  // for size.
  if (!fitsLimits(id, kind, itemId, /*created=*/!old, text.size())) return {Outcome::OverLimit};
  // client_key_time is written only by the create or its retry; a later plain save by id leaves
  // it, which is how a retry detects that save.
  const bool keyed = createKey && (retriedCreate || !old);
  const std::string sql =
      std::string("UPDATE ") + table(kind) +
      (keyed ? " SET item = ?, client_key_time = ? WHERE id = ?" : " SET item = ? WHERE id = ?");
  Statement update(db_, sql.c_str());
  update.bind(1, text);
  if (keyed) update.bind(2, modified);
  // The id's position shifts with the optional version parameter.
  update.bind(keyed ? 3 : 2, itemId);
  update.run();
  transaction.commit();
  return {Outcome::Ok, Json{{"id", itemId}, {"createTime", createTime}, {"lastModifiedTime", modified}}};
}

// basedOn pairs with ids by position: only ids with an entry at the same index are checked, and
// any check failing refuses the whole removal.
Outcome Database::removeItems(Collection kind, std::int64_t id, const std::vector<std::int64_t>& ids,
                              const std::vector<Json>* basedOn) {
  std::lock_guard lock(mutex_);
  Transaction transaction(db_);
  if (basedOn) {
    const std::string sql =
        std::string("SELECT item FROM ") + table(kind) + " WHERE id = ? AND account_id = ?";
    for (std::size_t i = 0; i < ids.size() && i < basedOn->size(); ++i) {
      Statement select(db_, sql.c_str());
      select.bind(1, ids[i]).bind(2, id);
      if (!select.step()) continue;  // gone already
      const Json old = parseOr(select.text(0), Json::object());
      const Json stored = old.is_object() ? old.value("lastModifiedTime", Json()) : Json();
      // Deleting a version the client never saw would drop what another client saved meanwhile.
      if ((*basedOn)[i] != stored) return Outcome::Conflict;
    }
  }
  const std::string sql = std::string("DELETE FROM ") + table(kind) + " WHERE id = ? AND account_id = ?";
  // The key is copied into removed_keys before its row is deleted, as it cannot be read
  // afterwards; OR IGNORE keeps a key already recorded.
  const std::string keep = std::string("INSERT OR IGNORE INTO removed_keys (account_id, kind, client_key) ") +
                           "SELECT account_id, ?, client_key FROM " + table(kind) +
                           " WHERE id = ? AND account_id = ? AND client_key IS NOT NULL";
  // An unknown id, or one of another account, matches no row in either statement and is skipped.
  for (const auto itemId : ids) {
    Statement remember(db_, keep.c_str());
    remember.bind(1, table(kind)).bind(2, itemId).bind(3, id);
    remember.run();
    Statement remove(db_, sql.c_str());
    remove.bind(1, itemId).bind(2, id);
    remove.run();
  }
  // A retry follows its lost answer closely: the latest keys are enough.
  Statement forget(db_,
                   "DELETE FROM removed_keys WHERE account_id = ?1 AND kind = ?2 AND rowid NOT IN "
                   "(SELECT rowid FROM removed_keys WHERE account_id = ?1 AND kind = ?2 ORDER BY rowid DESC "
                   "LIMIT ?3)");
  // rowid grows with each insert, so the newest 1000 keys of this account and collection stay;
  // with 1001 stored, the oldest is deleted.
  forget.bind(1, id).bind(2, table(kind)).bind(3, static_cast<std::int64_t>(kRemovedKeysKept));
  forget.run();
  transaction.commit();
  return Outcome::Ok;
}

// Only sortId changes and lastModifiedTime stays, so a reorder does not make later saves based on
// the earlier version conflict; missing items or items of another account are skipped.
void Database::updateSort(Collection kind, std::int64_t id,
                          const std::vector<std::pair<std::int64_t, std::int64_t>>& changes) {
  std::lock_guard lock(mutex_);
  Transaction transaction(db_);
  const std::string select =
      std::string("SELECT item FROM ") + table(kind) + " WHERE id = ? AND account_id = ?";
  const std::string update = std::string("UPDATE ") + table(kind) + " SET item = ? WHERE id = ?";
  for (const auto& [itemId, sortId] : changes) {
    Statement read(db_, select.c_str());
    read.bind(1, itemId).bind(2, id);
    if (!read.step()) continue;
    Json item = parseOr(read.text(0), Json::object());
    item["sortId"] = sortId;
    Statement write(db_, update.c_str());
    write.bind(1, item.dump()).bind(2, itemId);
    write.run();
  }
  transaction.commit();
}

// A list never saved, or an account without a user_base row, has a null version, which matches
// only a null basedOn; without basedOn the check is skipped.
Saved Database::saveList(BaseList list, std::int64_t id, const Json& items, const Json* basedOn) {
  const bool decors = list == BaseList::Decors;
  const std::int64_t now = nowMs();
  std::lock_guard lock(mutex_);
  Transaction transaction(db_);
  Json stored;
  Statement select(db_, decors ? "SELECT decors_time FROM user_base WHERE account_id = ?"
                               : "SELECT wikis_time FROM user_base WHERE account_id = ?");
  select.bind(1, id);
  if (select.step() && !select.isNull(0)) stored = select.integer(0);
  if (basedOn && *basedOn != stored) return {Outcome::Conflict};
  const std::string text = items.dump();
  if (!fitsLimits(id, list, text.size())) return {Outcome::OverLimit};
  const std::int64_t modified = laterThan(stored, now);
  // The first save of either list creates the user_base row, with the other list and
  // talisman_stars at their '[]' defaults.
  Statement upsert(db_, decors ? "INSERT INTO user_base (account_id, decors, decors_time) VALUES (?, ?, ?) "
                                 "ON CONFLICT(account_id) DO UPDATE SET decors = excluded.decors, "
                                 "decors_time = excluded.decors_time"
                               : "INSERT INTO user_base (account_id, wikis, wikis_time) VALUES (?, ?, ?) "
                                 "ON CONFLICT(account_id) DO UPDATE SET wikis = excluded.wikis, "
                                 "wikis_time = excluded.wikis_time");
  upsert.bind(1, id).bind(2, text).bind(3, modified);
  upsert.run();
  transaction.commit();
  return {Outcome::Ok, Json{{"lastModifiedTime", modified}}};
}

// Taken under mutex_, the lock the limit checks are called under by the saves.
void Database::setLimits(const SavedLimits& limits) {
  std::lock_guard lock(mutex_);
  limits_ = limits;
}

// Example with a limit of 100: a save from 150 to 140 bytes passes, from 150 to 160 fails, from 80
// to 100 passes.
bool Database::fitsAccountBytes(std::int64_t before, std::int64_t after) const {
  // A save that leaves the account no larger is always taken, also past a limit lowered since.
  return after <= before || after <= static_cast<std::int64_t>(limits_.accountBytes);
}

// Called with mutex_ held, inside the save's transaction. count(*) includes a new item's
// placeholder, so with a limit of 50 a create is refused when the count is 51, that is when 50
// were already there. The sum takes only the row with itemId, 2 bytes for a placeholder.
bool Database::fitsLimits(std::int64_t account, Collection kind, std::int64_t itemId, bool created,
                          std::size_t bytes) {
  if (bytes > limits_.itemBytes) return false;
  // The collection's items, the new one (stored as a placeholder until the save ends) included,
  // and what the item replaces.
  Statement select(db_,
                   kind == Collection::Builds
                       ? "SELECT count(*), coalesce(sum(CASE WHEN id = ?2 THEN length(CAST(item AS BLOB)) "
                         "END), 0) FROM builds WHERE account_id = ?1"
                       : "SELECT count(*), coalesce(sum(CASE WHEN id = ?2 THEN length(CAST(item AS BLOB)) "
                         "END), 0) FROM talismans WHERE account_id = ?1");
  select.bind(1, account).bind(2, itemId);
  select.step();
  if (created && select.integer(0) > static_cast<std::int64_t>(limits_.itemsPerCollection)) return false;
  const std::int64_t before = storedBytes(db_, account);
  return fitsAccountBytes(before, before - select.integer(1) + static_cast<std::int64_t>(bytes));
}

bool Database::fitsLimits(std::int64_t account, BaseList list, std::size_t bytes) {
  Statement select(db_, list == BaseList::Decors
                            ? "SELECT length(CAST(decors AS BLOB)) FROM user_base WHERE account_id = ?"
                            : "SELECT length(CAST(wikis AS BLOB)) FROM user_base WHERE account_id = ?");
  select.bind(1, account);
  // A missing user_base row counts as nothing replaced.
  const std::int64_t replaced = select.step() ? select.integer(0) : 0;
  const std::int64_t before = storedBytes(db_, account);
  return fitsAccountBytes(before, before - replaced + static_cast<std::int64_t>(bytes));
}

std::shared_ptr<const std::string> Database::syncReply(std::int64_t id) {
  if (auto cached = cachedSyncReply(id)) return cached;
  // A large reply is made from many times its size in pieces: those are made one at a time, and
  // the others wait for the one being made (which may be theirs). Small ones never wait for them.
  std::unique_lock making(syncMutex_, std::defer_lock);
  // The cache is tried again after waiting, since the thread that held syncMutex_ may have made
  // this very reply.
  if (keptBytes(id) > kMakeAloneBytes) {
    making.lock();
    if (auto cached = cachedSyncReply(id)) return cached;
  }
  std::int64_t stamp = 0;
  {
    std::lock_guard lock(mutex_);
    // sqlite3_total_changes64 counts the rows changed on this connection since it opened, so the
    // same count before and after means nothing was written while the reply was made.
    stamp = sqlite3_total_changes64(db_);
  }
  auto text = std::make_shared<const std::string>(
      Json{{"userData", userData(id)}}.dump(-1, ' ', false, Json::error_handler_t::replace));
  // The reply of a large account was made from as many small pieces, now freed in the heap of
  // this worker thread, which would otherwise keep them for itself: every worker would come to
  // hold as much as the largest reply it ever made.
  if (text->size() > kTrimAfterSyncBytes) malloc_trim(0);
  // cacheMutex_ is always taken before mutex_, here and in cachedSyncReply and keptBytes, so the
  // two locks are never waited on in opposite orders.
  std::lock_guard cacheLock(cacheMutex_);
  {
    // Changed while the reply was made: it is right for its moment, but not kept.
    std::lock_guard lock(mutex_);
    if (sqlite3_total_changes64(db_) != stamp) return text;
  }
  // Any change may be this account's: the replies made before it are all stale.
  if (stamp != syncStamp_) {
    syncCache_.clear();
    syncCacheBytes_ = 0;
    syncStamp_ = stamp;
  }
  // Replacing an account's entry first takes away the old text's size, so syncCacheBytes_ stays
  // the sum of the kept texts.
  if (const auto found = syncCache_.find(id); found != syncCache_.end()) syncCacheBytes_ -= found->second.text->size();
  syncCache_[id] = {text, ++syncUse_};
  syncCacheBytes_ += text->size();
  // The least recently used entry goes first, found by a linear scan of lastUse; the size() > 1
  // test keeps the newest reply even when it alone passes 8 MiB.
  while (syncCacheBytes_ > kMaxCachedSyncBytes && syncCache_.size() > 1) {
    auto oldest = syncCache_.begin();
    for (auto it = syncCache_.begin(); it != syncCache_.end(); ++it) {
      if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    }
    syncCacheBytes_ -= oldest->second.text->size();
    syncCache_.erase(oldest);
  }
  return text;
}

// A hit needs the change count to equal syncStamp_, the count the cache was filled at; after any
// write every entry misses until syncReply clears them.
std::shared_ptr<const std::string> Database::cachedSyncReply(std::int64_t id) {
  std::lock_guard cacheLock(cacheMutex_);
  {
    std::lock_guard lock(mutex_);
    if (sqlite3_total_changes64(db_) != syncStamp_) return nullptr;
  }
  const auto found = syncCache_.find(id);
  if (found == syncCache_.end()) return nullptr;
  found->second.lastUse = ++syncUse_;
  return found->second.text;
}

std::size_t Database::keptBytes(std::int64_t id) {
  // Remembered until the database next changes: reading them takes reading the account's lists.
  std::lock_guard cacheLock(cacheMutex_);
  std::lock_guard lock(mutex_);
  const std::int64_t stamp = sqlite3_total_changes64(db_);
  // The whole map is cleared on any change or once it holds 10000 accounts, rather than evicting
  // one entry at a time.
  if (stamp != keptStamp_ || keptBytes_.size() >= kMaxKeptSizes) {
    keptBytes_.clear();
    keptStamp_ = stamp;
  }
  const auto [found, added] = keptBytes_.try_emplace(id, 0);
  // A miss reads storedBytes under the lock, clamped at 0 before the conversion to size_t.
  if (added) found->second = static_cast<std::size_t>(std::max<std::int64_t>(0, storedBytes(db_, id)));
  return found->second;
}

// Pinned items come first, then the newest by submit_date; a language without any items gets the
// "en" items, and an empty list when those are missing too.
Json Database::news(const std::string& lang) {
  std::lock_guard lock(mutex_);
  auto load = [&](const std::string& code) {
    Json list = Json::array();
    Statement select(db_,
                     "SELECT id, title, thumb, lang, submit_date, category, content, pinned FROM news "
                     "WHERE lang = ? ORDER BY pinned DESC, submit_date DESC");
    select.bind(1, code);
    while (select.step()) {
      list.push_back({{"id", select.integer(0)},
                      {"title", select.text(1)},
                      {"thumbImageUrl", select.text(2)},
                      {"lang", select.text(3)},
                      {"submitDate", select.integer(4)},
                      {"category", select.text(5)},
                      {"content", select.text(6)},
                      {"pinned", select.integer(7)}});
    }
    return list;
  };
  Json list = load(lang);
  if (list.empty()) list = load("en");
  return list;
}

void Database::recordUpload(const std::string& name, const std::string& storedPath, std::int64_t size) {
  std::lock_guard lock(mutex_);
  // Only the name, stored path, size and time are recorded; the file itself is not touched here.
  Statement insert(db_, "INSERT INTO uploads (name, stored_path, size, time_ms) VALUES (?, ?, ?, ?)");
  insert.bind(1, name).bind(2, storedPath).bind(3, size).bind(4, nowMs());
  insert.run();
}

}  // namespace standin
