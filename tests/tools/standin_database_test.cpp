// The stand-in's database, driven in-process.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>

#include "database.h"
#include "secrets.h"

namespace {

using standin::Collection;
using standin::Database;
using standin::Json;
using standin::Outcome;

// Fault injection: in a child process, the statement numbered `killAt` (counted from arming) ends
// the process as it starts, as a kill would, before anything of it reaches the file.
int statementsLeft = -1;
constexpr int kKilled = 77;

int onStatement(unsigned, void*, void*, void*) {
  if (statementsLeft >= 0 && statementsLeft-- == 0) ::_exit(kKilled);
  return 0;
}

int traceEveryConnection(sqlite3* db, char**, const sqlite3_api_routines*) {
  sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &onStatement, nullptr);
  return SQLITE_OK;
}

// The stored items of a table as read by a fresh connection (which rolls back what a killed
// process left unfinished): row id -> item text.
std::map<std::int64_t, std::string> storedRows(const std::string& path, const char* table) {
  std::map<std::int64_t, std::string> rows;
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* select = nullptr;
  const std::string sql = std::string("SELECT id, item FROM ") + table;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &select, nullptr), SQLITE_OK);
  while (sqlite3_step(select) == SQLITE_ROW) {
    rows[sqlite3_column_int64(select, 0)] = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
  }
  sqlite3_finalize(select);
  sqlite3_close(db);
  return rows;
}

// A wrong password for a known address took 60 times as long as any password for an unknown one,
// which told whether the address had an account. Every refusal now costs one password hash.
TEST(StandInDatabase, ASignInCostsOnePasswordHashWhetherOrNotTheAddressIsKnown) {
  Database db(":memory:");
  ASSERT_TRUE(db.createEmailAccount("known@example.com", "right-1", "N"));
  auto hashesFor = [&](const std::string& email, const std::string& password) {
    const auto before = standin::passwordHashCount();
    const auto id = db.checkEmailPassword(email, password);
    return std::make_pair(id.has_value(), standin::passwordHashCount() - before);
  };
  EXPECT_EQ(hashesFor("known@example.com", "right-1"), std::make_pair(true, std::uint64_t{1}));
  EXPECT_EQ(hashesFor("known@example.com", "wrong"), std::make_pair(false, std::uint64_t{1}));
  EXPECT_EQ(hashesFor("unknown@example.com", "wrong"), std::make_pair(false, std::uint64_t{1}));
}

TEST(StandInDatabase, APasswordChangeKeepsOnlyTheTokenOfItsRequest) {
  Database db(":memory:");
  const auto id = db.createEmailAccount("a@example.com", "old-1", "N");
  ASSERT_TRUE(id);
  const auto kept = db.issueToken(*id);
  const auto other = db.issueToken(*id);
  EXPECT_EQ(db.modifyPassword(*id, "wrong", "new-2", kept), standin::Outcome::Denied);
  EXPECT_TRUE(db.checkToken(*id, other));
  EXPECT_EQ(db.modifyPassword(*id, "old-1", "new-2", kept), standin::Outcome::Ok);
  EXPECT_TRUE(db.checkToken(*id, kept));
  EXPECT_FALSE(db.checkToken(*id, other));
}

// The stand-in was killed during saves and left rows of "{}" behind, which every later sync of
// the account served. Each write is one transaction now: cut off at the start of any of its
// statements, it leaves the database as it was; run whole, it is all there.
TEST(StandInDatabase, AWriteCutOffAnywhereLeavesNothingHalfDone) {
  const auto folder =
      std::filesystem::path(OLLARO_TEST_BINARY_DIR) / ("killed_saves_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string pristine = (folder / "pristine.sqlite").string();
  const std::string path = (folder / "cut.sqlite").string();
  static const int registered = sqlite3_auto_extension(reinterpret_cast<void (*)()>(&traceEveryConnection));
  ASSERT_EQ(registered, SQLITE_OK);

  // Two answered saves, which no cut-off write may touch.
  std::int64_t account = 0, first = 0, second = 0;
  {
    Database db(pristine);
    account = db.createEmailAccount("killed@example.com", "pw-1", "N").value();
    first = db.saveItem(Collection::Builds, account, {{"id", 0}, {"code", "one"}, {"sortId", 1}})
                .reply["id"]
                .get<std::int64_t>();
    second = db.saveItem(Collection::Builds, account, {{"id", 0}, {"code", "two"}, {"sortId", 2}})
                 .reply["id"]
                 .get<std::int64_t>();
  }
  const auto before = storedRows(pristine, "builds");

  struct Write {
    const char* what;
    std::function<void(Database&)> run;
    // Whether the stored rows show the whole write (else they must equal `before`).
    std::function<bool(const std::map<std::int64_t, Json>&)> done;
  };
  const Write writes[] = {
      {"a new build",
       [&](Database& db) {
         db.saveItem(Collection::Builds, account, {{"id", 0}, {"code", "new"}});
       },
       [](const auto& rows) { return rows.size() == 3; }},
      {"a saved build changed",
       [&](Database& db) {
         Json item = Json::parse(before.at(first));
         item["code"] = "changed";
         db.saveItem(Collection::Builds, account, item);
       },
       [&](const auto& rows) { return rows.at(first)["code"] == "changed"; }},
      {"two sort ids",
       [&](Database& db) {
         db.updateSort(Collection::Builds, account, {{first, 20}, {second, 10}});
       },
       [&](const auto& rows) { return rows.at(first)["sortId"] == 20 && rows.at(second)["sortId"] == 10; }},
      {"a removal of two",
       [&](Database& db) {
         db.removeItems(Collection::Builds, account, {first, second});
       },
       [](const auto& rows) { return rows.empty(); }},
  };
  for (const Write& write : writes) {
    SCOPED_TRACE(write.what);
    std::filesystem::copy_file(pristine, path, std::filesystem::copy_options::overwrite_existing);
    for (int killAt = 0;; ++killAt) {
      ASSERT_LT(killAt, 50) << "the write never ran whole";
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        Database db(path);
        statementsLeft = killAt;
        write.run(db);
        ::_exit(0);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status));
      const auto rows = storedRows(path, "builds");
      std::map<std::int64_t, Json> items;
      for (const auto& [id, text] : rows) {
        const Json item = Json::parse(text, nullptr, false);
        ASSERT_TRUE(item.is_object() && item.value("id", std::int64_t{0}) == id && item.contains("code"))
            << "cut off at statement " << killAt << ": row " << id << " holds " << text;
        items[id] = item;
      }
      if (WEXITSTATUS(status) == 0) {
        EXPECT_TRUE(write.done(items));
        break;
      }
      ASSERT_EQ(WEXITSTATUS(status), kKilled);
      EXPECT_EQ(rows, before) << "cut off at statement " << killAt;
    }
  }
  std::filesystem::remove_all(folder);
}

// The developer account takes the id it is given, once, in a database kept on disk too; an id that
// is another account's makes none (that account keeps its own sign-in).
TEST(StandInDatabase, TheDeveloperAccountTakesItsIdOnlyWhenItIsFree) {
  namespace fx = standin::fixtures;
  {
    Database none(":memory:");
    EXPECT_FALSE(none.accountByUuid(fx::kDeveloperUserUuid));
  }
  const std::string file = ::testing::TempDir() + "standin_developer.db";
  std::remove(file.c_str());
  for (int start = 0; start < 2; ++start) {
    Database db(file, 10000);
    EXPECT_EQ(db.checkEmailPassword(fx::kDeveloperUser, fx::kDeveloperPassword), std::int64_t{10000});
    EXPECT_EQ(db.accountByUuid(fx::kDeveloperUserUuid), std::int64_t{10000});
  }
  std::remove(file.c_str());

  Database taken(":memory:", 1);
  EXPECT_FALSE(taken.accountByUuid(fx::kDeveloperUserUuid));
  EXPECT_EQ(taken.checkEmailPassword(fx::kEmailUser, fx::kEmailPassword), std::int64_t{1});
}

}  // namespace
