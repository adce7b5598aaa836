#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <poll.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <build_settings.h>

#include "base/sdk/core/bounded_json.h"
#include "standin_client.h"
#include "standin_process.h"
#include "support/wait_until.h"

namespace standin_client {
namespace {

namespace fs = std::filesystem;

class StandIn : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = fs::path(OLLARO_TEST_BINARY_DIR) / ("standin_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "data" / "sub");
    std::ofstream(root_ / "data" / "a.bd") << "alpha";
    std::ofstream(root_ / "data" / "sub" / "b.bd") << "beta";
    StandInProcess::Options options;
    options.database = (root_ / "standin.sqlite").string();
    options.dataFolder = (root_ / "data").string();
    options.uploadFolder = (root_ / "uploads").string();
    options.admins = {"admin@example.com"};
    service_ = std::make_unique<StandInProcess>(options);
  }
  static void TearDownTestSuite() {
    service_.reset();
    fs::remove_all(root_);
  }
  void SetUp() override {
    ASSERT_TRUE(service_->running()) << service_->error();
    service_->reset();
  }

  static int account() { return service_->accountPort(); }
  static int app() { return service_->appPort(); }

  // A new account with a unique e-mail address.
  static std::string registerAccount(const std::string& password = "secret-1") {
    static std::atomic<int> counter{0};
    const std::string email = "user" + std::to_string(++counter) + "@example.com";
    const auto r = post(account(), "/registerEmail",
                        {{"email", email}, {"pass", password}, {"langCode", "en"}, {"nickname", "Nick"}});
    EXPECT_EQ(r.status, 200) << r.body;
    return email;
  }

  static Session login(const std::string& email, const std::string& password = "secret-1") {
    const auto r = post(account(), "/login", {{"channel", 1}, {"data", email}, {"pass", password}});
    EXPECT_EQ(r.status, 200) << r.body;
    auto find = [&](const char* name) {
      const auto it = r.headers.find(name);
      return it == r.headers.end() ? std::string() : it->second;
    };
    return {find("token"), find("userid")};
  }

  static inline fs::path root_;
  static inline std::unique_ptr<StandInProcess> service_;
};

TEST_F(StandIn, SignInIssuesATokenThatOnlyItsUserMayUse) {
  const auto email = registerAccount();
  const auto session = login(email);
  EXPECT_EQ(session.token.size(), 64u);  // 32 random bytes in hex
  EXPECT_GT(std::stoll(session.userid), 0);

  EXPECT_EQ(post(account(), "/user/autoLogin", Json::object(), session).status, 200);
  EXPECT_EQ(post(app(), "/user/sync", Json::object(), session).status, 200);

  const auto other = login(registerAccount());
  struct Case {
    const char* what;
    Session session;
  } cases[] = {
      {"no headers", {}},
      {"wrong token", {std::string(64, 'a'), session.userid}},
      {"someone else's user id", {session.token, other.userid}},
      {"non-numeric user id", {session.token, "abc"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(post(account(), "/user/fetchUserInfo", Json::object(), c.session).status, 401) << c.what;
    EXPECT_EQ(post(app(), "/user/sync", Json::object(), c.session).status, 401) << c.what;
  }

  EXPECT_EQ(post(account(), "/login", {{"channel", 1}, {"data", email}, {"pass", "wrong"}}).status, 401);
  EXPECT_EQ(post(account(), "/registerEmail", {{"email", email}, {"pass", "x"}, {"langCode", "en"}}).status,
            409);

  service_->revokeTokens();
  EXPECT_EQ(post(app(), "/user/sync", Json::object(), session).status, 401);
}

TEST_F(StandIn, PasswordsAndTokensAreStoredOnlyAsHashes) {
  const auto first = registerAccount("same-password");
  const auto second = registerAccount("same-password");
  const auto session = login(first, "same-password");

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2((root_ / "standin.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT email, hex(salt), hex(hash) FROM accounts WHERE email IN (?, ?)",
                               -1, &stmt, nullptr),
            SQLITE_OK);
  sqlite3_bind_text(stmt, 1, first.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(stmt, 2, second.c_str(), -1, SQLITE_TRANSIENT);
  std::vector<std::string> hashes, salts;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    salts.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
    hashes.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)));
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  ASSERT_EQ(hashes.size(), 2u);
  EXPECT_NE(hashes[0], hashes[1]);
  EXPECT_NE(salts[0], salts[1]);

  // Neither the password nor the token appears anywhere in the database file.
  std::ifstream in(root_ / "standin.sqlite", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes.find("same-password"), std::string::npos);
  EXPECT_EQ(bytes.find(session.token), std::string::npos);
}

// Every path of both hosts, with the members each reply must carry.
TEST_F(StandIn, EveryPathAnswersInItsShape) {
  const auto email = registerAccount();
  const auto s = login(email);
  const auto admin = [] {
    post(account(), "/registerEmail",
         {{"email", "admin@example.com"}, {"pass", "secret-1"}, {"langCode", "en"}});
    return login("admin@example.com");
  }();
  const Json talisman = {{"id", 0},
                         {"userId", nullptr},
                         {"skills", {{{"skillId", 1}, {"level", 2}}}},
                         {"slots", {1, 0, 0}},
                         {"sortId", 7},
                         {"rarity", 6},
                         {"lastModifiedTime", nullptr}};
  const Json build = {{"id", 0}, {"name", "B"}, {"sortId", 3}, {"code", "xyz"}};

  enum Host { Acc, App };
  struct Case {
    Host host;
    std::string path;
    Json body;
    Session session;
    std::vector<std::pair<std::string, Json::value_t>> members;  // JSON pointer → type
  } cases[] = {
      {Acc, "/login", {{"channel", 4}, {"data", "code-1"}}, {}, {{"/uuid", Json::value_t::string}}},
      {Acc, "/forgetPassword", {{"email", email}, {"langCode", "cht"}}, {}, {}},
      {Acc, "/user/autoLogin", Json::object(), s, {}},
      {Acc,
       "/user/fetchUserInfo",
       Json::object(),
       s,
       {{"/userInfo/nickName", Json::value_t::string},
        {"/userInfo/imgUrl", Json::value_t::string},
        {"/userInfo/createTime", Json::value_t::number_integer},
        {"/userInfo/email", Json::value_t::string},
        {"/userInfo/binds", Json::value_t::array}}},
      {Acc, "/user/bindAccountThirdParty", {{"channel", 2}, {"uuid", "wx-" + s.userid}}, s, {}},
      {Acc,
       "/user/modifyPassword",
       {{"ptid", std::stoll(s.userid)}, {"oldPass", "secret-1"}, {"newPass", "secret-1"}},
       s,
       {}},
      {Acc,
       "/fetchNews",
       {{"lang", "jp"}},
       {},
       {{"/news/0/id", Json::value_t::number_integer},
        {"/news/0/title", Json::value_t::string},
        {"/news/0/thumbImageUrl", Json::value_t::string},
        {"/news/0/lang", Json::value_t::string},
        {"/news/0/submitDate", Json::value_t::number_integer},
        {"/news/0/category", Json::value_t::string},
        {"/news/0/content", Json::value_t::string},
        {"/news/0/pinned", Json::value_t::number_integer}}},
      {Acc, "/downloadClient", Json::object(), {}, {{"/url", Json::value_t::string}}},
      {Acc,
       "/fetchDataFiles",
       {{"majorVersion", 12}, {"tags", {".", "chs"}}},
       {},
       {{"/url", Json::value_t::string},
        {"/majorVersion", Json::value_t::number_integer},
        {"/clientVersion", Json::value_t::string},
        {"/files/0/originFile", Json::value_t::string},
        {"/files/0/saltedFile", Json::value_t::string},
        {"/files/0/md5", Json::value_t::string},
        {"/files/0/minorVersion", Json::value_t::number_integer}}},
      {App,
       "/user/sync",
       Json::object(),
       s,
       {{"/userData/userBase/decors/decors", Json::value_t::array},
        {"/userData/userBase/wikis/wikis", Json::value_t::array},
        {"/userData/userBase/talismanStars/stars", Json::value_t::array},
        {"/userData/userTalismans/talismans", Json::value_t::array},
        {"/userData/userBuilds/builds", Json::value_t::array}}},
      {App,
       "/user/builds/save",
       {{"build", build}, {"authorId", 0}},
       s,
       {{"/id", Json::value_t::number_integer},
        {"/createTime", Json::value_t::number_integer},
        {"/lastModifiedTime", Json::value_t::number_integer}}},
      {App, "/user/builds/updateSort", {{"changes", {{{"id", 1}, {"sortId", 9}}}}}, s, {}},
      {App, "/user/builds/remove", {{"deletedIDs", {123456}}}, s, {}},
      {App,
       "/user/talismans/save",
       {{"talisman", talisman}},
       s,
       {{"/id", Json::value_t::number_integer}, {"/lastModifiedTime", Json::value_t::number_integer}}},
      {App, "/user/talismans/updateSort", {{"changes", Json::array()}}, s, {}},
      {App, "/user/talismans/remove", {{"deletedIDs", Json::array()}}, s, {}},
      {App, "/user/decors/save", {{"decors", {{"decors", {{{"id", 5}, {"num", 2}}}}}}}, s, {}},
      {App, "/user/wikis/save", {{"wikis", {{"wikis", {"app://enddrawer/detail/skills?id=1"}}}}}, s, {}},
      {App, "/user/adminImport", {{"startID", 1}, {"endID", 1000}}, admin, {}},
      {Acc,
       "/user/bindAccountEmail",
       {{"email", "x@example.com"}, {"pass", "p"}, {"langCode", "en"}},
       login(registerAccount()),
       {}},
      {Acc, "/user/deleteAccount", Json::object(), login(registerAccount()), {}},
  };
  for (const auto& c : cases) {
    const auto r = post(c.host == Acc ? account() : app(), c.path, c.body, c.session);
    ASSERT_EQ(r.status, 200) << c.path << ": " << r.body;
    const auto json = r.json();
    ASSERT_TRUE(json.is_object()) << c.path << ": " << r.body;
    for (const auto& [pointer, type] : c.members) {
      const Json::json_pointer p(pointer);
      ASSERT_TRUE(json.contains(p)) << c.path << " lacks " << pointer << ": " << r.body;
      const bool integer = type == Json::value_t::number_integer && json[p].is_number_integer();
      EXPECT_TRUE(integer || json[p].type() == type) << c.path << " " << pointer << ": " << r.body;
    }
  }

  // What the saves stored comes back through the sync, ids and times filled in.
  const auto data = post(app(), "/user/sync", Json::object(), s).json()["userData"];
  ASSERT_EQ(data["userTalismans"]["talismans"].size(), 1u);
  const auto& savedTalisman = data["userTalismans"]["talismans"][0];
  EXPECT_GT(savedTalisman["id"].get<int>(), 0);
  EXPECT_EQ(savedTalisman["slots"], Json({1, 0, 0}));
  ASSERT_EQ(data["userBuilds"]["builds"].size(), 1u);
  EXPECT_EQ(data["userBuilds"]["builds"][0]["code"], "xyz");
  EXPECT_EQ(data["userBase"]["decors"]["decors"], Json::parse(R"([{"id":5,"num":2}])"));
  EXPECT_EQ(data["userBase"]["wikis"]["wikis"][0], "app://enddrawer/detail/skills?id=1");

  // The bound external identity now answers an empty uuid to a channel-4 sign-in.
  EXPECT_EQ(post(account(), "/user/bindAccountThirdParty",
                 {{"channel", 4},
                  {"uuid", post(account(), "/login", {{"channel", 4}, {"data", "code-2"}}).json()["uuid"]}},
                 s)
                .status,
            200);
  const auto bound = post(account(), "/login", {{"channel", 4}, {"data", "code-2"}});
  EXPECT_EQ(bound.json()["uuid"], "");
  EXPECT_EQ(bound.headers.count("token"), 0u);
}

TEST_F(StandIn, EachHostAnswersOnlyItsOwnPaths) {
  const auto s = login(registerAccount());
  EXPECT_EQ(post(app(), "/login", {{"channel", 1}}).status, 404);
  EXPECT_EQ(post(app(), "/fetchNews", Json::object()).status, 404);
  EXPECT_EQ(post(account(), "/user/sync", Json::object(), s).status, 404);
  EXPECT_EQ(post(account(), "/user/builds/save", Json::object(), s).status, 404);
}

TEST_F(StandIn, SavedItemsBelongToTheirOwner) {
  const auto owner = login(registerAccount());
  const auto other = login(registerAccount());
  const Json talisman = {
      {"id", 0}, {"skills", Json::array()}, {"slots", {0, 0, 0}}, {"sortId", 1}, {"rarity", 6}};
  const auto id =
      post(app(), "/user/talismans/save", {{"talisman", talisman}}, owner).json()["id"].get<int>();

  Json foreign = talisman;
  foreign["id"] = id;
  EXPECT_EQ(post(app(), "/user/talismans/save", {{"talisman", foreign}}, other).status, 404);
  post(app(), "/user/talismans/remove", {{"deletedIDs", {id}}}, other);
  post(app(), "/user/talismans/updateSort", {{"changes", {{{"id", id}, {"sortId", 99}}}}}, owner);
  const auto list =
      post(app(), "/user/sync", Json::object(), owner).json()["userData"]["userTalismans"]["talismans"];
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["sortId"], 99);

  post(app(), "/user/talismans/remove", {{"deletedIDs", {id}}}, owner);
  EXPECT_TRUE(post(app(), "/user/sync", Json::object(), owner)
                  .json()["userData"]["userTalismans"]["talismans"]
                  .empty());
}

// Two devices of one account: a save names the version it was based on ("lastModifiedTime"), and
// one based on a version another save has replaced since is refused with 409 and changes nothing.
TEST_F(StandIn, ASaveBasedOnAReplacedVersionIsRefused) {
  const auto s = login(registerAccount());
  auto sync = [&] { return post(app(), "/user/sync", Json::object(), s).json()["userData"]; };

  // An item: every save gives a later version; the sort id stays the sort request's.
  const Json first =
      post(app(), "/user/builds/save", {{"build", {{"id", 0}, {"code", "a"}, {"sortId", 1}}}}, s).json();
  Json item = {
      {"id", first["id"]}, {"code", "b"}, {"sortId", 1}, {"lastModifiedTime", first["lastModifiedTime"]}};
  post(app(), "/user/builds/updateSort", {{"changes", {{{"id", first["id"]}, {"sortId", 70}}}}}, s);
  const auto second = post(app(), "/user/builds/save", {{"build", item}}, s);
  ASSERT_EQ(second.status, 200) << second.body;
  EXPECT_GT(second.json()["lastModifiedTime"].get<std::int64_t>(),
            first["lastModifiedTime"].get<std::int64_t>());
  item["code"] = "c";  // still based on the first version
  EXPECT_EQ(post(app(), "/user/builds/save", {{"build", item}}, s).status, 409);
  const Json stored = sync()["userBuilds"]["builds"][0];
  EXPECT_EQ(stored["code"], "b");
  EXPECT_EQ(stored["sortId"], 70);
  item.erase("lastModifiedTime");  // a client that names no version replaces what is stored
  EXPECT_EQ(post(app(), "/user/builds/save", {{"build", item}}, s).status, 200);
  post(app(), "/user/builds/remove", {{"deletedIDs", {first["id"]}}}, s);
  EXPECT_EQ(post(app(), "/user/builds/save", {{"build", item}}, s).status, 404);

  // The whole lists: a list never saved has the version null.
  for (const char* member : {"decors", "wikis"}) {
    SCOPED_TRACE(member);
    const std::string path = std::string("/user/") + member + "/save";
    const Json list =
        std::string(member) == "decors" ? Json::parse(R"([{"id":5,"num":2}])") : Json{"app://x"};
    EXPECT_FALSE(sync()["userBase"][member].contains("lastModifiedTime"));
    const auto saved = post(app(), path, {{member, {{member, list}, {"lastModifiedTime", nullptr}}}}, s);
    ASSERT_EQ(saved.status, 200) << saved.body;
    const Json version = saved.json()["lastModifiedTime"];
    EXPECT_EQ(sync()["userBase"][member]["lastModifiedTime"], version);
    EXPECT_EQ(
        post(app(), path, {{member, {{member, Json::array()}, {"lastModifiedTime", nullptr}}}}, s).status,
        409);
    EXPECT_EQ(sync()["userBase"][member][member], list);
    EXPECT_EQ(
        post(app(), path, {{member, {{member, Json::array()}, {"lastModifiedTime", version}}}}, s).status,
        200);
    EXPECT_TRUE(sync()["userBase"][member][member].empty());
  }
}

// A delete names the version of each item the client saw ("lastModifiedTimes", beside
// "deletedIDs"); an item saved again since keeps the whole request from deleting anything (409).
// A client that names no versions deletes as before.
TEST_F(StandIn, ADeleteOfAnItemSavedSinceIsRefused) {
  const auto s = login(registerAccount());
  for (const char* kind : {"builds", "talismans"}) {
    SCOPED_TRACE(kind);
    const std::string base = std::string("/user/") + kind;
    const char* member = std::string(kind) == "builds" ? "build" : "talisman";
    const std::string list = std::string(kind) == "builds" ? "userBuilds" : "userTalismans";
    auto save = [&](Json item) { return post(app(), base + "/save", {{member, std::move(item)}}, s).json(); };
    auto ids = [&] {
      std::vector<std::int64_t> out;
      const Json synced = post(app(), "/user/sync", Json::object(), s).json();
      for (const auto& item : synced["userData"][list][kind]) out.push_back(item["id"].get<std::int64_t>());
      return out;
    };
    auto remove = [&](const Json& body) { return post(app(), base + "/remove", body, s); };
    const Json a = save({{"id", 0}, {"code", "a"}});
    const Json b = save({{"id", 0}, {"code", "b"}});
    // Another device saves `a` again after this one read it.
    const Json a2 = save({{"id", a["id"]}, {"code", "a2"}, {"lastModifiedTime", a["lastModifiedTime"]}});

    const auto refused = remove({{"deletedIDs", {a["id"], b["id"]}},
                                 {"lastModifiedTimes", {a["lastModifiedTime"], b["lastModifiedTime"]}}});
    EXPECT_EQ(refused.status, 409) << refused.body;
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{a["id"].get<std::int64_t>(), b["id"].get<std::int64_t>()}));
    // Versions that do not line up with the ids are refused as malformed.
    EXPECT_EQ(
        remove({{"deletedIDs", {a["id"], b["id"]}}, {"lastModifiedTimes", {a2["lastModifiedTime"]}}}).status,
        400);
    EXPECT_EQ(ids().size(), 2u);

    const auto removed = remove({{"deletedIDs", {a["id"], b["id"]}},
                                 {"lastModifiedTimes", {a2["lastModifiedTime"], b["lastModifiedTime"]}}});
    EXPECT_EQ(removed.status, 200) << removed.body;
    EXPECT_TRUE(ids().empty());
    // Deleting what is gone already changes nothing and is no conflict.
    EXPECT_EQ(remove({{"deletedIDs", {a["id"]}}, {"lastModifiedTimes", {a2["lastModifiedTime"]}}}).status,
              200);

    // An older client: ids alone.
    const Json c = save({{"id", 0}, {"code", "c"}});
    save({{"id", c["id"]}, {"code", "c2"}});
    EXPECT_EQ(remove({{"deletedIDs", {c["id"]}}}).status, 200);
    EXPECT_TRUE(ids().empty());
  }
}

// A new item's save carries a key the client made for it ("clientKey"): when the service stored the
// item but its answer was lost, the client's retry with the same key is a save of that item, not a
// second one; when the item was deleted since, the retry finds it gone. A client without keys
// creates an item with every save, as before.
TEST_F(StandIn, ARetriedCreateWithItsKeyStoresOneItem) {
  const auto s = login(registerAccount());
  const auto other = login(registerAccount());
  for (const char* kind : {"builds", "talismans"}) {
    SCOPED_TRACE(kind);
    const std::string path = std::string("/user/") + kind + "/save";
    const char* member = std::string(kind) == "builds" ? "build" : "talisman";
    const std::string list = std::string(kind) == "builds" ? "userBuilds" : "userTalismans";
    auto items = [&](const Session& who) {
      return post(app(), "/user/sync", Json::object(), who).json()["userData"][list][kind];
    };
    auto create = [&](const std::string& code, const Json& key, const Session& who) {
      Json body = {{member, {{"id", 0}, {"code", code}}}};
      if (!key.is_null()) body["clientKey"] = key;
      return post(app(), path, body, who);
    };
    const std::string key = std::string(kind) + "-5f0c2e9a-4b7d-4c1e-9a3f-2d8e6b1c7a40";

    const Json first = create("a", key, s).json();
    EXPECT_EQ(create("a", key, s).json()["id"], first["id"]);  // the network layer's own resend
    const auto again = create("a, edited", key, s);
    ASSERT_EQ(again.status, 200) << again.body;
    EXPECT_EQ(again.json()["id"], first["id"]);
    EXPECT_EQ(again.json()["createTime"], first["createTime"]);
    ASSERT_EQ(items(s).size(), 1u);
    EXPECT_EQ(items(s)[0]["code"], "a, edited");  // the retry carries what the user saved last
    EXPECT_FALSE(items(s)[0].contains("clientKey"));
    // Keys are the account's own.
    EXPECT_NE(create("b", key, other).json()["id"], first["id"]);

    // Saved on another device since: the retry is refused like any save based on a replaced
    // version, and names the item, so the client can base its copy on the stored one.
    const Json stored = items(s)[0];
    post(app(), path,
         {{member,
           {{"id", first["id"]}, {"code", "elsewhere"}, {"lastModifiedTime", stored["lastModifiedTime"]}}}},
         s);
    const auto late = create("a, late", key, s);
    EXPECT_EQ(late.status, 409) << late.body;
    EXPECT_EQ(late.json().value("id", Json()), first["id"]);
    EXPECT_EQ(items(s)[0]["code"], "elsewhere");

    // Deleted since (the deleting device saw the stored version): the retry finds the item gone
    // (404, as a save of a deleted item by its id) and does not bring it back, with this key or
    // with any other the client held for it.
    const auto removed = post(app(), std::string("/user/") + kind + "/remove",
                              {{"deletedIDs", {first["id"]}}, {"lastModifiedTimes", {items(s)[0]["lastModifiedTime"]}}},
                              s);
    ASSERT_EQ(removed.status, 200) << removed.body;
    const auto gone = create("a, retried", key, s);
    EXPECT_EQ(gone.status, 404) << gone.body;
    EXPECT_EQ(create("a, retried", key, s).status, 404);
    EXPECT_TRUE(items(s).empty());
    // The other account's item under the same key is its own.
    EXPECT_EQ(create("b, again", key, other).status, 200);

    // Keys the service does not take.
    EXPECT_EQ(create("x", 42, s).status, 400);
    EXPECT_EQ(create("x", std::string(200, 'k'), s).status, 400);

    // An older client: every save of a new item stores one more.
    create("old", nullptr, s);
    create("old", nullptr, s);
    EXPECT_EQ(items(s).size(), 2u);
  }
}

// An account could keep any number of saved items of up to 1 MB each, so one sync could grow
// without bound. An account now keeps a limited number of items of each kind, each of a limited
// size, and a limited amount of data in all; a save past a limit is refused with 413 and changes
// nothing, and a save that makes the account no larger is always taken.
TEST(StandInLimits, AnAccountKeepsALimitedAmountOfSavedData) {
  StandInProcess::Options options;
  options.control = false;
  options.savedItems = 3;
  options.savedKb = 200;
  StandInProcess service(options);
  ASSERT_TRUE(service.running()) << service.error();
  const Session s = signUp(service.accountPort(), "limits@example.com");
  const int app = service.appPort();
  auto build = [](std::int64_t id, std::size_t detailBytes) {
    return Json{{"build", {{"id", id}, {"code", "x"}, {"detail", std::string(detailBytes, 'd')}}}};
  };
  auto wikis = [](std::size_t count) {
    Json list = Json::array();
    for (std::size_t i = 0; i < count; ++i)
      list.push_back("app://enddrawer/detail/skilldata?id=" + std::to_string(100000 + i));
    return Json{{"wikis", {{"wikis", list}}}};
  };
  std::int64_t firstId = 0;
  struct Step {
    const char* what;
    std::string path;
    std::function<Json()> body;
    int status;
  } steps[] = {
      {"a first build", "/user/builds/save", [&] { return build(0, 10); }, 200},
      {"a second build", "/user/builds/save", [&] { return build(0, 10); }, 200},
      {"a build past the size of one item (64 KB)", "/user/builds/save", [&] { return build(0, 65 << 10); },
       413},
      {"a list of 150 KB", "/user/wikis/save", [&] { return wikis(3400); }, 200},
      {"a build that takes the account past 200 KB", "/user/builds/save", [&] { return build(0, 60 << 10); },
       413},
      {"a third build", "/user/builds/save", [&] { return build(0, 10); }, 200},
      {"a fourth build", "/user/builds/save", [&] { return build(0, 10); }, 413},
      {"a talisman: each kind counts on its own", "/user/talismans/save",
       [] {
         return Json{{"talisman", {{"id", 0}, {"skills", Json::array()}}}};
       },
       200},
      {"an edit of a saved build", "/user/builds/save", [&] { return build(firstId, 20); }, 200},
      {"a smaller list, past nothing", "/user/wikis/save", [&] { return wikis(2000); }, 200},
      {"a larger edit that now fits", "/user/builds/save", [&] { return build(firstId, 60 << 10); }, 200},
  };
  for (const Step& step : steps) {
    const Reply r = post(app, step.path, step.body(), s);
    EXPECT_EQ(r.status, step.status) << step.what << ": " << r.body.substr(0, 200);
    if (firstId == 0 && r.status == 200 && step.path == "/user/builds/save") firstId = r.json()["id"];
  }
  const Json data = post(app, "/user/sync", Json::object(), s).json()["userData"];
  EXPECT_EQ(data["userBuilds"]["builds"].size(), 3u);
  EXPECT_EQ(data["userTalismans"]["talismans"].size(), 1u);
  EXPECT_EQ(data["userBase"]["wikis"]["wikis"].size(), 2000u);
  EXPECT_LT(data.dump().size(), 200u << 10);
}

TEST_F(StandIn, DeletingAnAccountRemovesItsDataAndTokens) {
  const auto email = registerAccount();
  const auto s = login(email);
  post(app(), "/user/builds/save", {{"build", {{"id", 0}, {"name", "x"}}}, {"authorId", 0}}, s);
  ASSERT_EQ(post(account(), "/user/deleteAccount", Json::object(), s).status, 200);
  EXPECT_EQ(post(app(), "/user/sync", Json::object(), s).status, 401);
  EXPECT_EQ(post(account(), "/login", {{"channel", 1}, {"data", email}, {"pass", "secret-1"}}).status, 401);
  // The address is free again, and the new account starts empty.
  const auto again = login(registerAccount());
  EXPECT_TRUE(
      post(app(), "/user/sync", Json::object(), again).json()["userData"]["userBuilds"]["builds"].empty());
}

TEST_F(StandIn, AdminImportNeedsAnAdministrator) {
  const auto s = login(registerAccount());
  EXPECT_EQ(post(app(), "/user/adminImport", {{"startID", 1}, {"endID", 1000}}, s).status, 403);
}

TEST_F(StandIn, UploadsCheckTheKeyAndStoreSanitisedNames) {
  auto upload = [](const std::string& key, const std::string& filename) {
    httplib::Client client("127.0.0.1", account());
    httplib::MultipartFormDataItems items = {{"files[]", "log text", filename, "application/octet-stream"},
                                             {"appKey", key, "", ""}};
    auto res = client.Post("/fileUpload", items);
    return res ? res->status : -1;
  };
  const std::string key(build_settings::appKey);
  EXPECT_EQ(upload("not-the-key", "a.txt"), 403);
  // Names that reach outside the folder, or that no file system takes, are refused.
  for (const std::string& name : {std::string("../../escape.txt"), std::string("/etc/passwd"),
                                  std::string("a\\b.txt"), std::string(".."), std::string(300, 'n')}) {
    EXPECT_EQ(upload(key, name), 400) << name;
  }
  EXPECT_EQ(upload(key, "app logs (1)..txt"), 200);
  // Uploads without a sign-in are kept together, apart from every account's.
  std::vector<std::string> stored;
  for (const auto& e : fs::recursive_directory_iterator(root_ / "uploads")) {
    if (e.is_regular_file()) stored.push_back(e.path().lexically_relative(root_ / "uploads").string());
  }
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_TRUE(stored[0].starts_with("unsigned/")) << stored[0];
  EXPECT_TRUE(stored[0].ends_with("-app_logs__1_._txt")) << stored[0];
  EXPECT_FALSE(fs::exists(root_ / "escape.txt"));
  const auto captured = service_->requests();
  ASSERT_FALSE(captured.empty());
  const auto& parts = captured.back()["parts"];
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[1]["name"], "files[]");
  EXPECT_EQ(parts[1]["content"], "log text");
}

// Passwords were kept in the clear for every sign-in body that was not plain JSON: the capture
// kept such bodies as they came. Now only a JSON body is kept (masked); of others, only the size.
TEST_F(StandIn, CapturedRequestsHoldNoSecretWhateverTheBodysForm) {
  const std::string secret = "pw-Sekr1t-42";
  auto nested = [&](int depth) {
    return R"({"channel":1,"data":"a@b.c","x":)" + std::string(depth, '[') + R"({"pass":")" + secret + "\"}" +
           std::string(depth, ']') + "}";
  };
  struct Case {
    const char* what;
    std::string path;
    std::string contentType;
    std::string body;
  } cases[] = {
      {"JSON", "/login", "application/json", R"({"channel":1,"data":"a@b.c","pass":")" + secret + "\"}"},
      {"trailing comma", "/login", "application/json",
       R"({"channel":1,"data":"a@b.c","pass":")" + secret + "\",}"},
      {"a Latin-1 byte", "/login", "application/json",
       "{\"channel\":1,\"data\":\"a\xe9@b.c\",\"pass\":\"" + secret + "\"}"},
      {"nested past the limit", "/login", "application/json", nested(300)},
      {"form-encoded", "/login", "application/x-www-form-urlencoded",
       "channel=1&data=a%40b.c&pass=" + secret},
      {"an escaped member name", "/login", "application/json",
       R"({"channel":1,"p\u0061ss":")" + secret + "\"}"},
      {"an external code, channel as text", "/login", "application/json",
       R"({"channel":"4","data":")" + secret + "\"}"},
      {"a password change", "/user/modifyPassword", "application/json",
       R"({"ptid":1,"oldPass":")" + secret + R"(","newPass":")" + secret + "\"}"},
      {"a multipart sign-in", "/login", "multipart/form-data; boundary=XyZ",
       "--XyZ\r\nContent-Disposition: form-data; name=\"pass\"\r\n\r\n" + secret + "\r\n--XyZ--\r\n"},
  };
  for (const auto& c : cases) {
    service_->reset();
    httplib::Client client("127.0.0.1", account());
    client.Post(c.path.c_str(), c.body, c.contentType.c_str());
    const Json captured = service_->requests();
    ASSERT_EQ(captured.size(), 1u) << c.what;
    EXPECT_EQ(captured.dump().find(secret), std::string::npos) << c.what << ": " << captured.dump();
  }
  // A body that is understood stays readable, its secret masked.
  service_->reset();
  post(account(), "/login", {{"channel", 1}, {"data", "a@b.c"}, {"pass", secret}});
  EXPECT_EQ(service_->requests()[0]["body"], R"({"channel":1,"data":"a@b.c","pass":"******"})");
}

TEST_F(StandIn, ServesTheFilesOfTheDataSetFolder) {
  const auto list =
      post(account(), "/fetchDataFiles", {{"majorVersion", 12}, {"tags", Json::array()}}).json();
  const std::string url = list["url"];
  ASSERT_EQ(url, service_->accountHost() + "/files/");
  std::map<std::string, std::string> contents;
  for (const auto& entry : list["files"]) {
    const auto r = get(account(), "/files/" + entry["saltedFile"].get<std::string>());
    EXPECT_EQ(r.status, 200);
    contents[entry["originFile"]] = r.body;
  }
  EXPECT_EQ(contents, (std::map<std::string, std::string>{{"a.bd", "alpha"}, {"sub/b.bd", "beta"}}));
  EXPECT_EQ(get(account(), "/files/unknown").status, 404);
  EXPECT_EQ(get(account(), "/files/..%2Fstandin.sqlite").status, 404);
}

TEST_F(StandIn, ScriptedRepliesTakeEffect) {
  // Status, reason phrase, headers and body replace the real answer.
  service_->script({{"path", "/fetchNews"},
                    {"status", 503},
                    {"reason", "Try Later"},
                    {"headers", Json::array({Json::array({"x-extra", "1"})})},
                    {"body", "busy"}});
  auto r = post(account(), "/fetchNews", {{"lang", "en"}});
  EXPECT_EQ(r.status, 503);
  EXPECT_EQ(r.reason, "Try Later");
  EXPECT_EQ(r.body, "busy");
  EXPECT_EQ(r.headers.find("x-extra")->second, "1");

  // Failing the next two requests only.
  service_->script({{"path", "/downloadClient"}, {"status", 500}, {"times", 2}});
  EXPECT_EQ(post(account(), "/downloadClient", Json::object()).status, 500);
  EXPECT_EQ(post(account(), "/downloadClient", Json::object()).status, 500);
  EXPECT_EQ(post(account(), "/downloadClient", Json::object()).status, 200);

  // A delay holds the real answer back.
  service_->script({{"path", "/forgetPassword"}, {"delayMs", 300}});
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(post(account(), "/forgetPassword", {{"email", "a@b.c"}}).status, 200);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));

  // Closing without a reply; a rule for one host leaves the other alone.
  service_->script({{"path", "/user/sync"}, {"host", "app"}, {"close", true}});
  const auto s = login(registerAccount());
  EXPECT_EQ(post(app(), "/user/sync", Json::object(), s).status, -1);
  // A lost reply: the request is handled (the save stored), only its answer never comes.
  service_->script({{"path", "/user/builds/save"}, {"lostReply", true}, {"times", 1}});
  EXPECT_EQ(post(app(), "/user/builds/save", {{"build", {{"id", 0}, {"code", "x"}}}}, s).status, -1);
  EXPECT_EQ(post(app(), "/user/sync", Json::object(), s).status, -1);  // the close rule still holds
  service_->reset();
  EXPECT_EQ(post(app(), "/user/sync", Json::object(), s).json()["userData"]["userBuilds"]["builds"].size(),
            1u);

  // Captured requests keep the headers in wire order (sent raw: httplib's client sorts them).
  service_->reset();
  {
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(account()));
    ASSERT_EQ(::connect(sock, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    const std::string request =
        "POST /fetchNews HTTP/1.1\r\nHost: 127.0.0.1\r\nzz-first: 1\r\naa-second: 2\r\n"
        "Content-Length: 2\r\nConnection: close\r\n\r\n{}";
    ASSERT_EQ(::send(sock, request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));
    char buf[4096];
    while (::recv(sock, buf, sizeof(buf), 0) > 0) {
    }
    ::close(sock);
  }
  const auto captured = service_->requests();
  ASSERT_EQ(captured.size(), 1u);
  EXPECT_EQ(captured[0]["host"], "account");
  EXPECT_EQ(captured[0]["method"], "POST");
  EXPECT_EQ(captured[0]["path"], "/fetchNews");
  EXPECT_EQ(captured[0]["body"], "{}");
  std::vector<std::string> names;
  for (const auto& h : captured[0]["headers"]) names.push_back(h[0]);
  EXPECT_EQ(names,
            (std::vector<std::string>{"Host", "zz-first", "aa-second", "Content-Length", "Connection"}));
}

// --- Hostile requests -----------------------------------------------------------------------

// A build nested 100,000 levels deep killed the service: the stored copy of the item recursed
// until the stack ran out. Bodies are read with a nesting limit that keeps every sync reply within
// the client's own.
TEST_F(StandIn, DeeplyNestedBodiesAreRefusedAndTheServiceLives) {
  const auto s = login(registerAccount());
  auto saveNested = [&](int depth) {
    // {"build": {"n": [[…]]}}: the build object at level 2, its list from level 3 on.
    const int lists = depth - 2;
    return postText(app(), "/user/builds/save",
                    R"({"build":{"sortId":1,"n":)" + std::string(lists, '[') + std::string(lists, ']') + "}}",
                    s);
  };
  EXPECT_EQ(saveNested(100000).status, 400);
  EXPECT_EQ(postText(account(), "/login", std::string(100000, '{')).status, 400);

  EXPECT_EQ(saveNested(bounded_json::kMaxDepth - 2).status, 400);
  EXPECT_EQ(saveNested(bounded_json::kMaxDepth - 3).status, 200);
  const auto sync = post(app(), "/user/sync", Json::object(), s);
  ASSERT_EQ(sync.status, 200);
  EXPECT_EQ(bounded_json::parseOrdered(sync.body)["userData"]["userBuilds"]["builds"].size(), 1u);
}

// Thirty posts of 10 MB each used to add 400 MB that was never given back: bodies were read whole
// and kept with the captured requests. A body larger than its path takes is now refused unread.
TEST_F(StandIn, OversizedBodiesAreRefusedUnreadAndCostNoMemory) {
  // The service closes a refused connection while the client is still sending.
  std::signal(SIGPIPE, SIG_IGN);
  const long before = residentKiB(service_->pid());
  ASSERT_GT(before, 0);

  const int sock = connectTo(account());
  ASSERT_GE(sock, 0);
  const std::string reply =
      exchange(sock, "POST /login HTTP/1.1\r\nHost: x\r\nContent-Length: 1048577\r\n\r\n{");
  ::close(sock);
  EXPECT_TRUE(reply.starts_with("HTTP/1.1 413 ")) << reply;

  const std::string body(10u << 20, ' ');
  for (int i = 0; i < 30; ++i) {
    const auto r = postText(i % 2 == 0 ? account() : app(), i % 2 == 0 ? "/login" : "/user/sync", body);
    // Refused before the body was read: the client may see the answer or a reset while sending.
    EXPECT_TRUE(r.status == 413 || r.status == -1) << r.status;
  }
  EXPECT_EQ(post(account(), "/fetchNews", {{"lang", "en"}}).status, 200);
  const long after = residentKiB(service_->pid());
  EXPECT_LT(after - before, 50 * 1024) << before << " KiB before, " << after << " KiB after";
}

TEST_F(StandIn, APasswordChangeEndsTheOtherSignIns) {
  const auto email = registerAccount("old-pass-1");
  const auto here = login(email, "old-pass-1");
  const auto elsewhere = login(email, "old-pass-1");
  EXPECT_EQ(
      post(account(), "/user/modifyPassword",
           {{"ptid", std::stoll(here.userid)}, {"oldPass", "old-pass-1"}, {"newPass", "new-pass-2"}}, here)
          .status,
      200);
  EXPECT_EQ(post(account(), "/user/autoLogin", Json::object(), elsewhere).status, 401);
  EXPECT_EQ(post(app(), "/user/sync", Json::object(), elsewhere).status, 401);
  EXPECT_EQ(post(account(), "/user/autoLogin", Json::object(), here).status, 200);
}

// Uploads needed only the built-in key, with no bound per account, and each was held whole in
// memory (10 × 30 MB left 450–520 MB behind). Each owner now has a quota of files and bytes, and
// files go to disk as they arrive.
TEST(StandInUploads, EachAccountHasAQuotaOfFilesAndBytes) {
  const fs::path root = fs::path(OLLARO_TEST_BINARY_DIR) / ("uploads_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  StandInProcess::Options options;
  options.database = (root / "standin.sqlite").string();
  options.uploadFolder = (root / "uploads").string();
  options.uploadQuotaFiles = 3;
  options.uploadQuotaMb = 1;
  StandInProcess service(options);
  ASSERT_TRUE(service.running()) << service.error();
  const Session first = signUp(service.accountPort(), "first@example.com");
  const Session second = signUp(service.accountPort(), "second@example.com");

  int port = service.accountPort();
  auto upload = [&](const Session& session, std::size_t bytes, int files = 1) {
    return standin_client::upload(port, session, bytes, files).status;
  };
  auto filesOf = [&](const std::string& owner) {
    std::size_t count = 0;
    std::error_code ec;
    for (auto it = fs::directory_iterator(root / "uploads" / owner, ec);
         !ec && it != fs::directory_iterator(); ++it)
      ++count;
    return count;
  };

  EXPECT_EQ(upload(first, 1000, 2), 200);
  EXPECT_EQ(upload(first, 1000), 200);
  // A fourth file is one too many; the upload keeps nothing of itself.
  EXPECT_EQ(upload(first, 1000), 413);
  EXPECT_EQ(filesOf("account-" + first.userid), 3u);
  // Other accounts, and uploads without a sign-in, have quotas of their own.
  EXPECT_EQ(upload(second, 1000), 200);
  EXPECT_EQ(upload({}, 1000, 3), 200);
  EXPECT_EQ(upload({"not-a-token", first.userid}, 1000), 401);
  // A file that passes the bytes is refused at that byte, and leaves no part of itself behind.
  EXPECT_EQ(upload(second, 600'000, 2), 413);
  EXPECT_EQ(filesOf("account-" + second.userid), 1u);
  EXPECT_EQ(upload(second, 600'000), 200);
  EXPECT_EQ(filesOf("account-" + second.userid), 2u);
  EXPECT_EQ(filesOf("unsigned"), 3u);

  // An account's quota counts what is on disk, so it holds after a restart.
  service.stop();
  StandInProcess restarted(options);
  ASSERT_TRUE(restarted.running()) << restarted.error();
  port = restarted.accountPort();
  EXPECT_EQ(upload(first, 1000), 413);
  EXPECT_EQ(filesOf("account-" + first.userid), 3u);
  fs::remove_all(root);
}

// A hundred one-byte uploads without a sign-in used up the quota that all such uploads shared, and
// every program's log upload failed with 413 from then on, also after a restart. An address now
// may upload so much within a sliding window, which frees itself; the folder of all such uploads
// makes room by removing its oldest files; and none of it touches a signed-in account's uploads.
TEST(StandInUploads, UploadsWithoutASignInHaveAQuotaThatFreesItself) {
  const fs::path root = fs::path(OLLARO_TEST_BINARY_DIR) / ("anonymous_" + std::to_string(::getpid()));
  fs::remove_all(root);
  StandInProcess::Options options;
  options.uploadFolder = root.string();
  options.uploadQuotaFiles = 3;
  options.anonymousUploadFiles = 2;
  options.anonymousWindowMs = 1000;
  StandInProcess service(options);
  ASSERT_TRUE(service.running()) << service.error();
  const Session signedIn = signUp(service.accountPort(), "signed-in@example.com");
  int port = service.accountPort();
  auto keptNames = [&] {
    std::set<std::string> names;
    std::error_code ec;
    for (auto it = fs::directory_iterator(root / "unsigned", ec); !ec && it != fs::directory_iterator(); ++it)
      names.insert(it->path().filename().string().substr(9));  // past the random prefix
    return names;
  };
  // Until the window has room again: refused uploads keep nothing, so asking again costs nothing.
  auto uploadOnceFree = [&](const std::string& name) {
    Reply r;
    (void)waitUntil(
        [&] {
          r = upload(port, {}, 10, 1, name);
          return r.status != 429;
        },
        std::chrono::seconds(30), std::chrono::milliseconds(50));
    return r.status;
  };

  EXPECT_EQ(upload(port, {}, 10, 1, "a.log").status, 200);
  EXPECT_EQ(upload(port, {}, 10, 1, "b.log").status, 200);
  const Reply refused = upload(port, {}, 10, 1, "c.log");
  EXPECT_EQ(refused.status, 429);
  EXPECT_TRUE(refused.headers.contains("Retry-After"));
  // A signed-in account has its own quota, whatever the address has sent without one.
  EXPECT_EQ(upload(port, signedIn, 10, 1, "mine.log").status, 200);

  EXPECT_EQ(uploadOnceFree("c.log"), 200);
  EXPECT_EQ(keptNames(), (std::set<std::string>{"a.log", "b.log", "c.log"}));
  // The folder holds three files: the oldest makes room.
  EXPECT_EQ(uploadOnceFree("d.log"), 200);
  EXPECT_EQ(keptNames(), (std::set<std::string>{"b.log", "c.log", "d.log"}));

  // After a restart the folder still makes room, oldest first.
  service.stop();
  StandInProcess restarted(options);
  ASSERT_TRUE(restarted.running()) << restarted.error();
  port = restarted.accountPort();
  EXPECT_EQ(upload(port, {}, 10, 1, "e.log").status, 200);
  EXPECT_EQ(keptNames(), (std::set<std::string>{"c.log", "d.log", "e.log"}));
  fs::remove_all(root);
}

TEST(StandInUploads, AnUploadIsNeverHeldWholeInMemory) {
  const fs::path root = fs::path(OLLARO_TEST_BINARY_DIR) / ("big_uploads_" + std::to_string(::getpid()));
  fs::remove_all(root);
  StandInProcess::Options options;
  options.uploadFolder = root.string();
  options.uploadQuotaMb = 1024;
  options.anonymousUploadMb = 1024;
  StandInProcess service(options);
  ASSERT_TRUE(service.running()) << service.error();
  const long before = residentKiB(service.pid());
  const std::string content(30u << 20, 'l');
  for (int i = 0; i < 10; ++i) {
    httplib::Client client("127.0.0.1", service.accountPort());
    client.set_write_timeout(30);
    client.set_read_timeout(30);
    httplib::MultipartFormDataItems items = {{"files[]", content, "big.log", ""},
                                             {"appKey", std::string(build_settings::appKey), "", ""}};
    auto res = client.Post("/fileUpload", items);
    ASSERT_TRUE(res) << i;
    EXPECT_EQ(res->status, 200) << i;
  }
  const long after = residentKiB(service.pid());
  std::printf("uploads: 10 × 30 MB stored; the service's resident memory went from %ld KiB to %ld KiB\n",
              before, after);
  EXPECT_LT(after - before, 32 * 1024) << before << " KiB before, " << after << " KiB after";
  std::size_t stored = 0;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (e.is_regular_file()) stored += e.file_size();
  }
  EXPECT_EQ(stored, 10 * content.size());
  fs::remove_all(root);
}

// Fifty connections that never finish their request head used to hold every worker: a normal
// request waited over a minute. Now they wait in the head gate and hold none.
TEST(StandInConnections, HalfOpenConnectionsHoldNoWorkerAndAreDroppedAfterTheTimeOut) {
  StandInProcess::Options options;
  options.requestTimeoutMs = 1500;
  StandInProcess service(options);
  ASSERT_TRUE(service.running()) << service.error();

  std::vector<int> idle;
  for (int i = 0; i < 50; ++i) {
    const int sock = connectTo(i % 2 == 0 ? service.accountPort() : service.appPort());
    ASSERT_GE(sock, 0);
    const std::string head = "POST /login HTTP/1.1\r\nHost: x\r\nContent-Le";
    ::send(sock, head.data(), head.size(), MSG_NOSIGNAL);
    idle.push_back(sock);
  }
  // Well within a second when nothing blocks it; the client gives up after two.
  httplib::Client client("127.0.0.1", service.accountPort());
  client.set_connection_timeout(2);
  client.set_read_timeout(2);
  const auto res = client.Post("/fetchNews", R"({"lang":"en"})", "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);

  // The unfinished heads are dropped once the time-out has passed: the service answers 408 and
  // closes them.
  for (const int sock : idle) {
    EXPECT_TRUE(exchange(sock, "", 10000).starts_with("HTTP/1.1 408 "));
    char byte = 0;
    EXPECT_EQ(::recv(sock, &byte, 1, MSG_DONTWAIT), 0);
    ::close(sock);
  }
}

}  // namespace
}  // namespace standin_client
