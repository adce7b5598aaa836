// The request layer against the stand-in service program on ephemeral ports.
#include <QtCore/QDateTime>
#include <QtCore/QLocale>

#include <chrono>
#include <fstream>

#include <build_settings.h>

#include "base/sdk/core/manual_scheduler.h"
#include "base/sdk/service/stall_watch.h"
#include "base/sdk/service/tav_requests.h"
#include "service_fixture.h"
#include "support/held_reply_server.h"
#include "support/scratch_folder.h"

namespace {

using Json = nlohmann::ordered_json;

class RequestLayer : public ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    startStandIn();
  }

  ResponseData api(const std::string& path, bool auth = false, Json body = Json::object()) {
    auto future = tav_requests::apiRequest(path, auth, std::move(body));
    EXPECT_TRUE(waitFor(future)) << path;
    return future.result();
  }
  ResponseData app(const std::string& path, Json body = Json::object(), bool critical = false) {
    auto future = tav_requests::appRequest(path, std::move(body), critical);
    EXPECT_TRUE(waitFor(future)) << path;
    return future.result();
  }

  // Signs up a fresh account and signs in through the request layer.
  std::string signUpAndIn(const std::string& password = "pw-secret-1") {
    static int counter = 0;
    const std::string email = "e2e" + std::to_string(++counter) + "@example.com";
    EXPECT_TRUE(api("/registerEmail", false,
                    {{"email", email}, {"pass", password}, {"langCode", "en"}, {"nickname", "N"}})
                    .ok());
    EXPECT_TRUE(api("/login", false, {{"channel", 1}, {"data", email}, {"pass", password}}).ok());
    return email;
  }

  // The captured request's header names in wire order.
  static std::vector<std::string> headerNames(const Json& request) {
    std::vector<std::string> names;
    for (const auto& h : request["headers"]) names.push_back(h[0]);
    return names;
  }
  static std::string header(const Json& request, const std::string& name) {
    for (const auto& h : request["headers"]) {
      if (h[0] == name) return h[1];
    }
    return "<absent>";
  }
};

TEST_F(RequestLayer, SendsTheServiceHeadersInOrderAndTheSignInOnlyWhereDue) {
  Dizezo::accessToken = "tok";
  Dizezo::ptid = 12;
  Dizezo::appLang = "jp";
  // The made-up token would be refused; a scripted success keeps it for the third request.
  standIn_->script({{"path", "/user/autoLogin"}, {"status", 200}, {"body", "{}"}});
  api("/fetchNews", false, {{"lang", "jp"}});
  api("/user/autoLogin", true);
  app("/user/sync");

  const auto captured = standIn_->requests();
  ASSERT_EQ(captured.size(), 3u);
  const std::vector<std::string> service = {"content-type", "appkey", "cc", "ver", "lang", "token", "userid"};
  for (int i = 0; i < 3; ++i) {
    const auto names = headerNames(captured[i]);
    std::vector<std::string> ours;
    for (const auto& n : names) {
      if (std::find(service.begin(), service.end(), n) != service.end()) ours.push_back(n);
    }
    const bool auth = i > 0;
    EXPECT_EQ(ours, std::vector<std::string>(service.begin(), service.begin() + (auth ? 7 : 5)))
        << captured[i]["path"];
    EXPECT_EQ(header(captured[i], "content-type"), "application/json");
    EXPECT_EQ(header(captured[i], "appkey"), std::string(build_settings::appKey));
    EXPECT_EQ(header(captured[i], "cc"), "2");
    EXPECT_EQ(header(captured[i], "ver"), std::string(build_settings::clientVersion));
    EXPECT_EQ(header(captured[i], "lang"), "jp");
    // The stand-in keeps the token masked, as the client's log does.
    EXPECT_EQ(header(captured[i], "token"), auth ? "******" : "<absent>");
    EXPECT_EQ(header(captured[i], "userid"), auth ? "12" : "<absent>");
  }
  EXPECT_EQ(captured[0]["body"], R"({"lang":"jp"})");
}

TEST_F(RequestLayer, ReplyHeadersCarryTheSignIn) {
  signUpAndIn();
  EXPECT_EQ(Dizezo::accessToken.size(), 64u);
  EXPECT_GT(Dizezo::ptid, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return creds_->secrets().count(Dizezo::kTokenKey) > 0; }, 20000));
  EXPECT_EQ(creds_->secrets().at(Dizezo::kTokenKey), Dizezo::accessToken);
  EXPECT_EQ(prefs_->getInt("ptid"), Dizezo::ptid);

  // A reply without sign-in headers keeps it; a "userid" that is not a number gives 0.
  const auto token = Dizezo::accessToken;
  standIn_->script({{"path", "/downloadClient"}, {"status", 200}, {"body", ""}});
  const auto empty = api("/downloadClient");
  EXPECT_TRUE(empty.ok());
  EXPECT_EQ(empty.data, Json::object());
  EXPECT_EQ(Dizezo::accessToken, token);
  standIn_->script(
      {{"path", "/fetchNews"}, {"status", 200}, {"body", "[1,2]"}, {"headers", {{"userid", "abc"}}}});
  const auto list = api("/fetchNews");
  EXPECT_TRUE(list.ok());
  EXPECT_EQ(list.data, Json::object());  // JSON that is not an object gives {} on the account host
  EXPECT_EQ(Dizezo::ptid, 0);
  EXPECT_EQ(Dizezo::accessToken, token);
}

TEST_F(RequestLayer, UndecodableRepliesFailWithoutAStatus) {
  standIn_->script(Json::array({{{"path", "/fetchNews"}, {"status", 200}, {"body", "<html>"}},
                                {{"path", "/user/sync"}, {"status", 200}, {"body", "[1]"}}}));
  Dizezo::accessToken = "tok";
  Dizezo::ptid = 1;
  const auto news = api("/fetchNews");
  const auto sync = app("/user/sync", Json::object());
  EXPECT_FALSE(news.ok());
  EXPECT_EQ(news.url, "/fetchNews");
  EXPECT_EQ(news.data, Json::object());
  EXPECT_FALSE(sync.ok());
  EXPECT_EQ(sync.status, -1);
  ASSERT_EQ(errors_.size(), 2u);
  EXPECT_EQ(errors_[0].status, -1);
  EXPECT_EQ(errors_[1].status, -1);
  // Not having a usable answer says nothing about the sign-in.
  EXPECT_TRUE(Dizezo::isLogin());
  EXPECT_TRUE(loginCalls_.empty());
}

// Who is signed out after a failure, by host, criticality and kind of failure: only the service's
// refusal (401) of the sign-in the request carried. Any failure of an account-host request signed
// out before, so a passing server error at a start dropped a good sign-in. A critical request (a
// debounced save) reports its other failures to its caller (it keeps its changes and tries
// again), so the error hook does not hear of them.
TEST_F(RequestLayer, FailuresSignOutByTheRules) {
  enum Kind { Account, AccountOpen, App, AppCritical };
  struct Case {
    const char* what;
    Kind kind;
    std::string path;
    Json rule;  // status or close
    int status;
    const char* message;
    bool signedInAfter;
    int signOutCalls;
    bool reported = true;          // to the error hook
    const char* signInMeanwhile = nullptr;  // a new sign-in while the request is under way
  } cases[] = {
      {"account 500",
       Account,
       "/user/bindAccountEmail",
       {{"status", 500}, {"body", "boom"}},
       500,
       "boom",
       true,
       0},
      {"account 401",
       Account,
       "/user/autoLogin",
       {{"status", 401}, {"body", "expired"}},
       401,
       "expired",
       false,
       1},
      {"account, no reply", Account, "/user/autoLogin", {{"close", true}}, -1, "null", true, 0},
      // The stored sign-in's check ends it only when refused: a failing service is asked again.
      {"stored sign-in, 503",
       Account,
       "/user/autoLogin",
       {{"status", 503}, {"body", "busy"}},
       503,
       "busy",
       true,
       0},
      // A refusal of what was asked, not of the sign-in: the old password was wrong.
      {"account 403", Account, "/user/modifyPassword", {{"status", 403}, {"body", "wrong"}}, 403, "wrong", true, 0},
      // A request without the sign-in cannot have it refused.
      {"open 401", AccountOpen, "/fetchNews", {{"status", 401}, {"body", "no"}}, 401, "no", true, 0},
      {"open 503", AccountOpen, "/fetchDataFiles", {{"status", 503}, {"body", "busy"}}, 503, "busy", true, 0},
      // Refused for a sign-in that is not the one held any more (signed out and in again).
      {"account 401 for an older sign-in",
       Account,
       "/user/fetchUserInfo",
       {{"status", 401}, {"body", "expired"}},
       401,
       "expired",
       true,
       0,
       true,
       "tok-2"},
      {"app 500", App, "/user/builds/save", {{"status", 500}, {"reason", "Broken"}}, 500, "Broken", true, 0},
      {"app 401", App, "/user/sync", {{"status", 401}}, 401, "Unauthorized", false, 1},
      {"app 429", App, "/user/builds/remove", {{"status", 429}}, 429, "Too Many Requests", true, 0},
      // A full account: the editor says so, and that deleting makes room.
      {"app 413", App, "/user/talismans/save", {{"status", 413}}, 413, "Payload Too Large", true, 0, false},
      {"critical 500",
       AppCritical,
       "/user/decors/save",
       {{"status", 500}},
       500,
       "Internal Server Error",
       true,
       0,
       false},
      {"critical 507",
       AppCritical,
       "/user/wikis/save",
       {{"status", 507}},
       507,
       "Insufficient Storage",
       true,
       0,
       false},
      {"critical, no reply", AppCritical, "/user/wikis/save", {{"close", true}}, -1, "null", true, 0, false},
      {"critical 401", AppCritical, "/user/decors/save", {{"status", 401}}, 401, "Unauthorized", false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    standIn_->reset();
    Json rule = c.rule;
    rule["path"] = c.path;
    standIn_->script(rule);
    Dizezo::accessToken = "tok";
    Dizezo::ptid = 5;
    errors_.clear();
    loginCalls_.clear();
    auto future = c.kind == Account || c.kind == AccountOpen
                      ? tav_requests::apiRequest(c.path, c.kind == Account)
                      : tav_requests::appRequest(c.path, Json::object(), c.kind == AppCritical);
    if (c.signInMeanwhile) Dizezo::accessToken = c.signInMeanwhile;
    ASSERT_TRUE(waitFor(future));
    const ResponseData rd = future.result();
    EXPECT_EQ(rd.error, c.message);
    EXPECT_EQ(rd.status, c.status);
    ASSERT_EQ(errors_.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_EQ(errors_[0].path, c.path);
      EXPECT_EQ(errors_[0].message, c.message);
      EXPECT_EQ(errors_[0].status, c.status);
    }
    EXPECT_EQ(Dizezo::isLogin(), c.signedInAfter);
    EXPECT_EQ(Dizezo::ptid, c.signedInAfter ? 5 : 0);
    EXPECT_EQ(static_cast<int>(loginCalls_.size()), c.signOutCalls);
  }
}

// What a refusal asks of the next attempt: the Retry-After it carries, as seconds or as an HTTP
// date, bounded; nothing that does not read.
TEST_F(RequestLayer, ARefusalBringsThePauseItAskedFor) {
  using std::chrono::milliseconds;
  using std::chrono::seconds;
  const QString inOneMinute = QLocale::c().toString(QDateTime::currentDateTimeUtc().addSecs(60),
                                                    "ddd, dd MMM yyyy HH:mm:ss 'GMT'");
  const struct {
    const char* what;
    Json headers;
    milliseconds least;
    milliseconds most;
  } cases[] = {
      {"none", Json::array(), milliseconds(0), milliseconds(0)},
      {"seconds", {{"Retry-After", "30"}}, seconds(30), seconds(30)},
      {"an HTTP date a minute away", {{"Retry-After", inOneMinute.toStdString()}}, seconds(55), seconds(60)},
      {"a date gone by", {{"Retry-After", "Sun, 06 Nov 1994 08:49:37 GMT"}}, milliseconds(0), milliseconds(0)},
      {"negative", {{"Retry-After", "-5"}}, milliseconds(0), milliseconds(0)},
      {"not a pause", {{"Retry-After", "soon"}}, milliseconds(0), milliseconds(0)},
      {"past any bound", {{"Retry-After", "99999999999999"}}, std::chrono::hours(24 * 366), std::chrono::hours(24 * 366)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Json headers = Json::array();
    for (const auto& [name, value] : c.headers.items()) headers.push_back({name, value});
    standIn_->script({{"path", "/user/sync"}, {"status", 503}, {"headers", headers}});
    const ResponseData rd = app("/user/sync");
    EXPECT_EQ(rd.status, 503);
    EXPECT_GE(rd.retryAfter, c.least);
    EXPECT_LE(rd.retryAfter, c.most);
  }
}

TEST_F(RequestLayer, AFailedSignInWhileSignedOutSignsNobodyOut) {
  const auto email = signUpAndIn();
  Dizezo::accessToken.clear();
  Dizezo::ptid = 0;
  const auto rd = api("/login", false, {{"channel", 1}, {"data", email}, {"pass", "wrong"}});
  EXPECT_FALSE(rd.ok());
  EXPECT_EQ(rd.status, 401);
  EXPECT_TRUE(loginCalls_.empty());
}

TEST_F(RequestLayer, AClosedPortLeavesTheUserSignedIn) {
  Dizezo::config.loginHost = "http://127.0.0.1:" + std::to_string(StandInProcess::unusedPort());
  Dizezo::accessToken = "tok";
  Dizezo::ptid = 3;
  const auto rd = api("/user/autoLogin", true);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0].status, -1);
  EXPECT_EQ(errors_[0].message, "null");
  EXPECT_EQ(rd.error, "null");
  EXPECT_TRUE(Dizezo::isLogin());
  EXPECT_TRUE(loginCalls_.empty());
}

// A request on the manual clock, to a service that answers only what the test writes.
class StalledRequests : public RequestLayer {
 protected:
  void SetUp() override {
    RequestLayer::SetUp();
    heldServer_ = std::make_unique<HeldReplyServer>();
    ASSERT_TRUE(heldServer_->listening());
    StallWatch::setScheduler(clock_);
    Dizezo::config.appHost = heldServer_->url();
  }
  void TearDown() override {
    StallWatch::setScheduler(nullptr);
    RequestLayer::TearDown();
  }

  // Posts `body` to the held service; the request's progress is watched from its start.
  QFuture<ResponseData> post(Json body = Json::object()) {
    auto future = tav_requests::appRequest("/user/sync", std::move(body), true);
    seen_ = std::make_unique<SeenProgress>(replyUnderWay(tav_requests::httpClient()));
    return future;
  }
  // Moves the clock to just before the stall limit, then to it: the request must still be under
  // way before and have failed as no reply after.
  void expectNoReplyAtTheLimit(const QFuture<ResponseData>& future) {
    clock_->advance(StallWatch::kLimit - std::chrono::milliseconds(1));
    settle();
    ASSERT_FALSE(future.isFinished()) << "given up before the limit";
    clock_->advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(waitFor(future)) << "still waiting at the limit";
    const ResponseData rd = future.result();
    EXPECT_TRUE(rd.noReply()) << rd.status << " " << rd.error.value_or("");
  }

  std::shared_ptr<ManualScheduler> clock_ = std::make_shared<ManualScheduler>();
  // Made once the application (and so the event loop that runs its sockets) exists.
  std::unique_ptr<HeldReplyServer> heldServer_;
  std::unique_ptr<SeenProgress> seen_;
};

// A request the service took and then left unanswered waited for ever: the time-out stopped once
// the request was sent. An exchange that makes no progress for 30 s fails as no reply, whether
// nothing came back or the reply stopped part-way, counted from its last byte.
TEST_F(StalledRequests, AReplyThatStopsComingFailsAsNoReplyThirtySecondsAfterItsLastByte) {
  const struct {
    const char* what;
    QByteArray body;  // what the service sends of its reply's body before it falls silent
    bool head;        // whether its head comes first
  } cases[] = {
      {"nothing", {}, false},
      {"the head", {}, true},
      {"part of the body", R"({"userData":)", true},
  };
  int requests = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto future = post();
    ASSERT_TRUE(QTest::qWaitFor([&] { return heldServer_->requests() > requests && seen_->requestSent; }, 20000));
    ++requests;
    if (c.head) {
      // The reply begins only after some silence: the limit counts from the last byte, not from
      // the request.
      clock_->advance(std::chrono::seconds(20));
      heldServer_->write(HeldReplyServer::head(200, 40) + c.body);
      ASSERT_TRUE(QTest::qWaitFor([&] { return seen_->head && seen_->received >= c.body.size(); }, 20000));
    }
    expectNoReplyAtTheLimit(future);
  }
}

// A reply that keeps coming is never cut, however long it takes: one byte every 29 s.
TEST_F(StalledRequests, AReplyThatTricklesIsKeptWhateverItsLength) {
  const QByteArray body = R"({"userData":{"wikis":[]}})";
  auto future = post();
  ASSERT_TRUE(QTest::qWaitFor([&] { return heldServer_->requests() == 1 && seen_->requestSent; }, 20000));
  heldServer_->write(HeldReplyServer::head(200, body.size()));
  for (qsizetype i = 0; i < body.size(); ++i) {
    clock_->advance(StallWatch::kLimit - std::chrono::seconds(1));
    ASSERT_FALSE(future.isFinished()) << "cut at byte " << i;
    heldServer_->write(body.mid(i, 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen_->received == i + 1; }, 20000));
  }
  ASSERT_TRUE(waitFor(future));
  EXPECT_GT(clock_->now(), 10 * StallWatch::kLimit);
  const ResponseData rd = future.result();
  ASSERT_TRUE(rd.ok()) << rd.error.value_or("");
  EXPECT_EQ(rd.data, Json::parse(body.toStdString()));
}

// The body's way counts the same: an upload the service takes slowly is kept, one it stops taking
// fails as no reply once nothing has moved for the limit.
TEST_F(StalledRequests, AnUploadCountsAsProgressAndOneThatStopsFailsAsNoReply) {
  const Json large = {{"padding", std::string(24u << 20, 'x')}};
  const qint64 total = static_cast<qint64>(large.dump().size());
  // Taken a megabyte at a time, each after 29 s.
  heldServer_->readAtMost(64 << 10);
  auto slow = post(large);
  while (seen_->sent < total) {
    const qint64 before = seen_->sent;
    heldServer_->readMore(1 << 20);
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen_->sent > before; }, 20000));
    ASSERT_FALSE(slow.isFinished());
    clock_->advance(StallWatch::kLimit - std::chrono::seconds(1));
  }
  // All sent: the service reads the rest and answers.
  heldServer_->readAtMost(std::numeric_limits<std::int64_t>::max());
  ASSERT_TRUE(QTest::qWaitFor([&] { return heldServer_->requests() == 1; }, 20000));
  heldServer_->write(HeldReplyServer::head(200, 2) + "{}");
  ASSERT_TRUE(waitFor(slow));
  EXPECT_TRUE(slow.result().ok()) << slow.result().error.value_or("");
  EXPECT_GT(clock_->now(), 10 * StallWatch::kLimit);

  // Not taken past its first bytes: the client's buffers fill and the upload stops.
  heldServer_->readAtMost(64 << 10);
  auto stopped = post(large);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return heldServer_->connections() == 2 && heldServer_->bytesRead() >= (64 << 10); }, 20000));
  clock_->advance(StallWatch::kLimit);
  ASSERT_TRUE(waitFor(stopped));
  EXPECT_TRUE(stopped.result().noReply());
  EXPECT_LT(seen_->sent, total);
  EXPECT_FALSE(heldServer_->requestWhole());
}

TEST_F(RequestLayer, PlainHttpGoesOnlyToLoopbackHosts) {
  Dizezo::config.loginHost = "http://example.com";
  const auto rd = api("/fetchNews");
  EXPECT_FALSE(rd.ok());
  EXPECT_EQ(rd.status, -1);
  EXPECT_TRUE(standIn_->requests().empty());
}

TEST_F(RequestLayer, RequestPostsAnEmptyObjectAndCallsBackOnce) {
  signUpAndIn();
  int calls = 0;
  ResponseData last;
  Dizezo::request("/user/sync", [&](ResponseData rd) {
    ++calls;
    last = std::move(rd);
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return calls > 0; }));
  settle();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(last.ok());
  EXPECT_TRUE(last.data.contains("userData"));
  EXPECT_EQ(standIn_->requests().back()["body"], "{}");

  standIn_->script({{"path", "/user/sync"}, {"status", 500}});
  calls = 0;
  Dizezo::request("/user/sync", [&](ResponseData rd) {
    ++calls;
    last = std::move(rd);
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return calls > 0; }));
  settle();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(last.ok());
  EXPECT_TRUE(Dizezo::isLogin());  // not critical
}

// An upload's failures are its caller's to tell (the developer page says so), never the error
// hook's. As on every other request, only the service's refusal of the sign-in it carried signs out.
TEST_F(RequestLayer, UploadsReportEveryRefusalWithoutTheHookAndOnlyARefusedSignInSignsOut) {
  const auto file = freshTestFolder() / "app_logs.txt";
  std::ofstream(file) << "log line\n";
  signUpAndIn();

  auto ok = Dizezo::uploadFiles({file.string()});
  ASSERT_TRUE(waitFor(ok));
  EXPECT_TRUE(ok.result().ok());
  EXPECT_EQ(ok.result().data, Json::object());
  const auto parts = standIn_->requests().back()["parts"];
  ASSERT_EQ(parts.size(), 2u);  // "appKey", then "files[]" (the stand-in lists them by name)
  EXPECT_EQ(parts[0]["name"], "appKey");
  EXPECT_EQ(parts[1]["filename"], "app_logs.txt");
  EXPECT_EQ(parts[1]["content"], "log line\n");

  for (const int status : {403, 500, 503, 401}) {
    SCOPED_TRACE(status);
    standIn_->script({{"path", "/fileUpload"}, {"status", status}});
    auto refused = Dizezo::uploadFiles({file.string()});
    ASSERT_TRUE(waitFor(refused));
    EXPECT_TRUE(refused.result().error.has_value());
    EXPECT_EQ(refused.result().data, Json::object());
    EXPECT_EQ(Dizezo::isLogin(), status != 401);
    EXPECT_EQ(loginCalls_, status == 401 ? std::vector<bool>{false} : std::vector<bool>{});
  }
  EXPECT_TRUE(errors_.empty());
}

// Uploads without a sign-in share a quota per address, which anyone on the machine can use up. A
// signed-in user's upload carries the sign-in and counts against the account's own quota, so a
// used-up quota of uploads without a sign-in never stops it.
TEST_F(RequestLayer, ASignedInUploadIsNotHeldByTheQuotaOfUploadsWithoutASignIn) {
  StandInProcess::Options options;
  options.anonymousUploadFiles = 0;  // nothing is taken without a sign-in
  startStandIn(options);
  const auto file = freshTestFolder() / "app_logs.txt";
  std::ofstream(file) << "log line\n";

  auto anonymous = Dizezo::uploadFiles({file.string()});
  ASSERT_TRUE(waitFor(anonymous));
  EXPECT_TRUE(anonymous.result().error.has_value());
  EXPECT_EQ(header(standIn_->requests().back(), "token"), "<absent>");

  signUpAndIn();
  auto signedIn = Dizezo::uploadFiles({file.string()});
  ASSERT_TRUE(waitFor(signedIn));
  EXPECT_TRUE(signedIn.result().ok()) << signedIn.result().error.value_or("");
  const auto request = standIn_->requests().back();
  EXPECT_EQ(header(request, "userid"), std::to_string(Dizezo::ptid));
  EXPECT_NE(header(request, "token"), "<absent>");
}

TEST_F(RequestLayer, TheLogHoldsMasksAndNoSecret) {
  const std::string password = "hunter2-password";
  signUpAndIn(password);
  const auto token = Dizezo::accessToken;
  api("/user/modifyPassword", true,
      {{"ptid", Dizezo::ptid}, {"oldPass", password}, {"newPass", "new-" + password}});
  api("/login", false, {{"channel", 4}, {"data", "authorisation-code-xyz"}});
  auto upload = Dizezo::uploadFiles({});
  waitFor(upload);

  const auto logs = allLogs();
  EXPECT_NE(logs.find("apiRequest: /registerEmail\nparameters:\n"), std::string::npos);
  EXPECT_NE(logs.find(R"("pass":"******")"), std::string::npos);
  EXPECT_NE(logs.find(R"("oldPass":"******","newPass":"******")"), std::string::npos);
  EXPECT_NE(logs.find("token: ******"), std::string::npos);
  EXPECT_NE(logs.find("accessToken: ****** ptid: "), std::string::npos);
  EXPECT_NE(logs.find("Request succeed: /login"), std::string::npos);
  for (const std::string& secret :
       {password, token, std::string(build_settings::appKey), std::string("authorisation-code-xyz")}) {
    EXPECT_EQ(logs.find(secret), std::string::npos) << secret;
  }
}

// Sign up and in, sync, save a talisman and find it in the next sync.
TEST_F(RequestLayer, EndToEndSignUpSignInSyncAndSaveATalisman) {
  signUpAndIn();
  ASSERT_TRUE(Dizezo::isLogin());

  ResponseData sync;
  bool done = false;
  Dizezo::request("/user/sync", [&](ResponseData rd) {
    sync = std::move(rd);
    done = true;
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }));
  ASSERT_TRUE(sync.ok()) << *sync.error;
  EXPECT_TRUE(sync.data["userData"]["userTalismans"]["talismans"].empty());

  const Json talisman = {{"id", 0},
                         {"userId", nullptr},
                         {"skills", {{{"skillId", 12}, {"level", 2}}, {{"skillId", 0}, {"level", 0}}}},
                         {"slots", {5, 1, 0}},
                         {"sortId", 1073741824},
                         {"rarity", 6},
                         {"lastModifiedTime", nullptr}};
  ResponseData saved;
  done = false;
  Dizezo::request(
      "/user/talismans/save",
      [&](ResponseData rd) {
        saved = std::move(rd);
        done = true;
      },
      Json{{"talisman", talisman}});
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }));
  ASSERT_TRUE(saved.ok());
  const auto id = saved.data["id"].get<std::int64_t>();
  EXPECT_GT(id, 0);
  EXPECT_TRUE(saved.data.contains("lastModifiedTime"));

  done = false;
  Dizezo::request("/user/sync", [&](ResponseData rd) {
    sync = std::move(rd);
    done = true;
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }));
  const auto& list = sync.data["userData"]["userTalismans"]["talismans"];
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["id"], id);
  EXPECT_EQ(list[0]["slots"], Json({5, 1, 0}));
  EXPECT_EQ(list[0]["sortId"], 1073741824);
}

}  // namespace
