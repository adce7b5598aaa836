// Every request path the program sends, each failing every way a service fails, against the
// stand-in service, with the sign-in stored in the real credentials file.
//
// A server error on "/fetchNews", "/user/fetchUserInfo" or "/fetchDataFiles" at a start signed the
// user out a few milliseconds after the stored sign-in was accepted: any failure of an account-host
// request did. The credentials file lost the token, a star clicked afterwards reached neither the
// service nor the kept record, and the next start was signed out. Only the service's refusal (401)
// of the sign-in a request carried signs out now; a server error, another refusal and no reply keep
// the sign-in, the stored token and the changes that follow, and the user is told as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/sdk/platform/file_credential_store.h"
#include "domain/account/account_deletion.h"
#include "domain/gamedata/delay_requests/delay_requests.h"
#include "stand_in_user_fixture.h"
#include "support/read_file.h"
#include "support/scratch_folder.h"

namespace {

// Who tells the user of a failure.
enum class Notice {
  Hook,       // the request layer's error notice
  HookNo404,  // the same, but the editor answers a 404 (the item was deleted elsewhere)
  Save,       // the debounced save's own notice; the request layer's only for a refused sign-in
  Caller,     // the caller alone (the developer page, for the log upload)
};

class ServiceFailures : public StandInUserFixture {
 protected:
  struct Path {
    const char* path;
    bool carriesSignIn;
    Notice notice;
    // Sends the request as the program does, and returns once it has been answered.
    std::function<void()> send;
  };

  void SetUp() override {
    StandInUserFixture::SetUp();
    token_ = Dizezo::accessToken;
    account_ = Dizezo::ptid;
    const auto folder = freshTestFolder();
    credentialsFile_ = folder / "credentials.json";
    logFile_ = folder / "app_logs.txt";
    std::ofstream(logFile_) << "log line\n";
    Dizezo::setCredentialStore(std::make_shared<FileCredentialStore>(credentialsFile_));
  }

  void TearDown() override {
    idleAllSaves();
    Dizezo::accessToken.clear();
    Dizezo::ptid = 0;
    StandInUserFixture::TearDown();
  }

  // The token the credentials file holds, as the next start reads it.
  std::string storedToken() const {
    const std::string text = readWholeFile(credentialsFile_);
    if (text.empty()) return {};
    const auto stored = nlohmann::json::parse(text, nullptr, false);
    return stored.is_object() ? stored.value(Dizezo::kTokenKey, std::string()) : std::string();
  }

  // Signed in, the sign-in stored, the saves idle and the user data as the service holds it.
  void beginCase() {
    standIn_->reset();
    idleAllSaves();
    unsent_saves::open(std::nullopt);
    Dizezo::accessToken = token_;
    Dizezo::ptid = account_;
    Dizezo::savePrefs();
    ASSERT_EQ(storedToken(), token_);
    auto ud = std::make_shared<UserData>(env_->links);
    ud->load();
    UserData::setCurrent(ud);
    env_->ud = ud;
    ud->updateUserData(sync().data["userData"]);
    errors_.clear();
    loginCalls_.clear();
    env_->ui->warnings.clear();
  }

  template <typename T>
  static void await(const QFuture<T>& future) {
    ASSERT_TRUE(waitFor(future));
  }
  static void post(const std::string& path, Json body) {
    bool answered = false;
    Dizezo::request(path, [&](const ResponseData&) { answered = true; }, std::move(body));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 20000)) << path;
  }
  void debounced(DelayRequest& save) {
    advance(5000);
    ASSERT_TRUE(settled(save));
  }

  // Stars `url` as the user does and lets the saves run until nothing is left to send.
  void starLater(const std::string& url) {
    env_->ud->updateStarWiki(url);
    auto& wikis = userdata::wikiDelayRequest();
    for (int round = 0; round < 12; ++round) {
      advance(5000);
      DelayRequest* all[] = {&wikis, &userdata::decorDelayRequest(), &userdata::buildSortDelayRequest(),
                             &userdata::talismanSortDelayRequest()};
      for (DelayRequest* save : all) ASSERT_TRUE(settled(*save));
      if (wikis.state == 0 && !wikis.pausing()) return;
    }
  }

  // Whether the service holds `url` among the account's stars.
  bool serviceHolds(const std::string& url) {
    Dizezo::accessToken = token_;
    Dizezo::ptid = account_;
    const Json stars = sync().data["userData"]["userBase"]["wikis"]["wikis"];
    return std::find(stars.begin(), stars.end(), Json(url)) != stars.end();
  }

  // Every path of `paths` failing with every status, one after the other.
  void failEveryWay(const std::vector<Path>& paths) {
    const int statuses[] = {401, 403, 404, 429, 500, 502, 503, -1};
    int starred = 0;
    for (const Path& p : paths) {
      for (const int status : statuses) {
        SCOPED_TRACE(std::string(p.path) + " " + (status == -1 ? std::string("no reply") : std::to_string(status)));
        ASSERT_NO_FATAL_FAILURE(beginCase());
        standIn_->script(status == -1 ? Json{{"path", p.path}, {"close", true}}
                                      : Json{{"path", p.path}, {"status", status}, {"body", "refused"}});
        ASSERT_NO_FATAL_FAILURE(p.send());
        standIn_->reset();  // the service answers again

        const bool refused = status == 401 && p.carriesSignIn;
        EXPECT_EQ(Dizezo::isLogin(), !refused);
        EXPECT_EQ(Dizezo::ptid, refused ? 0 : account_);
        EXPECT_EQ(loginCalls_, refused ? std::vector<bool>{false} : std::vector<bool>{});
        EXPECT_EQ(storedToken(), refused ? std::string() : token_);

        const bool hookTold = std::any_of(errors_.begin(), errors_.end(), [&](const ErrorCall& e) {
          return e.path == p.path && e.status == status;
        });
        const bool hookDue = p.notice == Notice::Hook || (p.notice == Notice::HookNo404 && status != 404) ||
                             (p.notice == Notice::Save && status == 401);
        EXPECT_EQ(hookTold, hookDue);
        if (p.notice == Notice::Save && status != 401) {
          EXPECT_FALSE(env_->ui->warnings.empty());
        }

        const std::string star = "app://enddrawer/detail/items?id=" + std::to_string(9000 + ++starred);
        ASSERT_NO_FATAL_FAILURE(starLater(star));
        EXPECT_EQ(serviceHolds(star), !refused);
      }
    }
  }

  std::string token_;
  std::int64_t account_ = 0;
  std::filesystem::path credentialsFile_;
  std::filesystem::path logFile_;
};

TEST_F(ServiceFailures, OnTheAccountHostOnlyARefusedSignInSignsOut) {
  const std::string email = "someone@example.com";
  const std::vector<Path> paths = {
      {"/login", false, Notice::Hook, [&] { await(Dizezo::loginAccountEmail(email, "pw-1")); }},
      {"/registerEmail", false, Notice::Hook,
       [] { await(Dizezo::signUpAccountEmail("new@example.com", "pw-2", "N")); }},
      {"/forgetPassword", false, Notice::Hook, [&] { await(Dizezo::forgetPassword(email)); }},
      {"/user/autoLogin", true, Notice::Hook, [] { await(Dizezo::autoLogin()); }},
      {"/user/fetchUserInfo", true, Notice::Hook, [] { await(Dizezo::fetchUserInfo()); }},
      {"/user/bindAccountEmail", true, Notice::Hook,
       [] { await(Dizezo::bindAccountEmail("bind@example.com", "pw-3")); }},
      {"/user/bindAccountThirdParty", true, Notice::Hook,
       [] { await(Dizezo::bindAccountApple("apple-identity")); }},
      {"/user/modifyPassword", true, Notice::Hook,
       [] { await(Dizezo::modifyPassword("pw-1", "pw-4")); }},
      {"/user/deleteAccount", true, Notice::Hook,
       [] {
         AccountDeletion deletion([](bool) {});
         deletion.confirm(AccountDeletion::kConfirmWord);
         ASSERT_TRUE(QTest::qWaitFor([&] { return !deletion.inFlight(); }, 20000));
       }},
      {"/fetchNews", false, Notice::Hook, [] { await(Dizezo::fetchNews()); }},
      {"/downloadClient", false, Notice::Hook, [] { await(Dizezo::downloadClient()); }},
      {"/fetchDataFiles", false, Notice::Hook, [] { await(Dizezo::fetchConfigs()); }},
      {"/fileUpload", true, Notice::Caller,
       [this] { await(Dizezo::uploadFiles({logFile_.string()})); }},
  };
  failEveryWay(paths);
}

TEST_F(ServiceFailures, OnTheApplicationHostOnlyARefusedSignInSignsOut) {
  const std::vector<Path> paths = {
      {"/user/sync", true, Notice::Hook, [] { post("/user/sync", Json::object()); }},
      {"/user/builds/save", true, Notice::HookNo404,
       [] { post("/user/builds/save", {{"build", Json::object()}, {"authorId", 0}}); }},
      {"/user/builds/remove", true, Notice::Hook,
       [] {
         post("/user/builds/remove", {{"deletedIDs", {1}}, {"lastModifiedTimes", {nullptr}}});
       }},
      {"/user/talismans/save", true, Notice::HookNo404,
       [] { post("/user/talismans/save", {{"talisman", Json::object()}}); }},
      {"/user/talismans/remove", true, Notice::Hook,
       [] {
         post("/user/talismans/remove", {{"deletedIDs", {1}}, {"lastModifiedTimes", {nullptr}}});
       }},
      {"/user/adminImport", true, Notice::Hook,
       [] { post("/user/adminImport", {{"startID", 1}, {"endID", 1000}}); }},
      {"/user/builds/updateSort", true, Notice::Save,
       [this] {
         userdata::buildSortDelayRequest().changeSortIDs({{1, 10}});
         debounced(userdata::buildSortDelayRequest());
       }},
      {"/user/talismans/updateSort", true, Notice::Save,
       [this] {
         userdata::talismanSortDelayRequest().changeSortIDs({{2, 20}});
         debounced(userdata::talismanSortDelayRequest());
       }},
      {"/user/decors/save", true, Notice::Save,
       [this] {
         env_->ud->decors = {{1, 3}};
         userdata::decorDelayRequest().delayRequest();
         debounced(userdata::decorDelayRequest());
       }},
      {"/user/wikis/save", true, Notice::Save,
       [this] {
         env_->ud->updateStarWiki("app://enddrawer/detail/items?id=1");
         debounced(userdata::wikiDelayRequest());
       }},
  };
  failEveryWay(paths);
}

}  // namespace
