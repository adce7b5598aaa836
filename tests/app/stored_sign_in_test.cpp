// The stored sign-in at a start while the service is away, over the program's own services and the
// installed default data set, against the stand-in service, on a manual clock.
//
// A start without an answer to the sign-in's check kept the stored sign-in but never used it: no
// retry came, and the session stayed without its account and its data for as long as the program
// ran (400 s after the service was back, still neither signed in nor synced). The check is now
// tried again with the saves' back-off (5, 10, 20 s... up to 5 minutes) until the service answers:
// an accepted sign-in syncs as any start does, a failing service is asked again, and only a refusal
// (401) ends it.
#include <QtWidgets/QApplication>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/program/program_services.h"
#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/core/manual_scheduler.h"
#include "base/sdk/core/service_retry.h"
#include "base/sdk/service/dizezo.h"
#include "base/sdk/service/tav_requests.h"
#include "domain/gamedata/delay_requests/delay_requests.h"
#include "domain/gamedata/idle_saves.h"
#include "domain/gamedata/user_data.h"
#include "domain/gamedata/user_services.h"
#include "support/held_reply_server.h"
#include "support/scratch_folder.h"
#include "support/settle.h"
#include "support/standin_process.h"
#include "ui/shell/notify.h"
#include "ui/shell/shell_fixture.h"

namespace {

using Json = nlohmann::ordered_json;

class StoredSignIn : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    standIn = std::make_unique<StandInProcess>();
    ASSERT_TRUE(standIn->running()) << standIn->error();
    away = "http://127.0.0.1:" + std::to_string(StandInProcess::unusedPort());
    openPreferences(preferences);
    std::shared_ptr<ProgramStartupBackend> program = installProgramServices();
    ShellUi::install(ui);
    // The service is away at the start: nothing listens where the sign-in is checked.
    program->configFor = [this](bool testHost) {
      DizezoConfig config = DizezoConfig::fromBuildSettings(testHost);
      config.loginHost = away;
      config.appHost = standIn->appHost();
      return config;
    };
    UserServices::setScheduler(clock);
  }

  void TearDown() override {
    ShellFixture::TearDown();
    idleAllSaves();
    Dizezo::accessToken.clear();
    Dizezo::ptid = 0;
    UserServices::setScheduler(nullptr);
    standIn.reset();
  }

  // An account of the stand-in with a starred entry, signed in as an earlier run left it: the
  // sign-in stored, nothing of it in memory.
  void storeSignIn() {
    Dizezo::config.loginHost = standIn->accountHost();
    Dizezo::config.appHost = standIn->appHost();
    const auto call = [](const std::string& path, Json body) {
      QFuture<ResponseData> reply = tav_requests::apiRequest(path, false, std::move(body));
      EXPECT_TRUE(QTest::qWaitFor([&] { return reply.isFinished(); }, 20000)) << path;
      return reply.result();
    };
    ASSERT_TRUE(call("/registerEmail",
                     {{"email", "stored@example.com"}, {"pass", "pw-1"}, {"langCode", "en"}, {"nickname", "N"}})
                    .ok());
    ASSERT_TRUE(call("/login", {{"channel", 1}, {"data", "stored@example.com"}, {"pass", "pw-1"}}).ok());
    std::optional<ResponseData> starred;
    Dizezo::request("/user/wikis/save", [&](ResponseData rd) { starred = std::move(rd); },
                    Json{{"wikis", {{"wikis", Json::array({star})}}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return starred.has_value(); }, 20000));
    ASSERT_TRUE(starred->ok());
    account = Dizezo::ptid;
    ASSERT_TRUE(storedToken().has_value());
    Dizezo::accessToken.clear();
    Dizezo::ptid = 0;
  }

  // The token in the credential store (the test's answers at once).
  static std::optional<std::string> storedToken() {
    std::optional<std::string> token;
    Dizezo::credentials().read(Dizezo::kTokenKey, [&](std::optional<std::string> t) { token = std::move(t); });
    return token;
  }

  int requestsTo(const std::string& path) {
    int n = 0;
    for (const auto& r : standIn->requests()) n += r["path"] == path ? 1 : 0;
    return n;
  }

  // Moves the clock a second at a time up to `second`, each time once nothing is under way, and
  // notes the seconds at which a check of the stored sign-in ended.
  void runUntil(int second) {
    for (; now < second; ++now) {
      ASSERT_TRUE(QTest::qWaitFor([] { return replyUnderWay(tav_requests::httpClient()) == nullptr; }, 20000))
          << now;
      noteChecks();
      clock->advance(std::chrono::seconds(1));
    }
    ASSERT_TRUE(QTest::qWaitFor([] { return replyUnderWay(tav_requests::httpClient()) == nullptr; }, 20000));
    noteChecks();
  }

  void noteChecks() {
    const int failures = Dizezo::autoLoginFailures();
    if (failures != lastFailures || requestsTo("/user/autoLogin") != lastAnswered) checkedAt.push_back(now);
    lastFailures = failures;
    lastAnswered = requestsTo("/user/autoLogin");
  }

  bool synced() {
    const auto ud = UserData::current();
    return ud && ud->isStarred(star) && ud->accountId == account;
  }

  const std::string star = "app://enddrawer/detail/itemdata?id=2";
  std::unique_ptr<StandInProcess> standIn;
  std::string away;
  std::shared_ptr<ManualScheduler> clock = std::make_shared<ManualScheduler>();
  std::int64_t account = 0;
  int now = 0;
  int lastFailures = 0;
  int lastAnswered = 0;
  std::vector<int> checkedAt;
};

TEST_F(StoredSignIn, AStartWhileTheServiceIsAwaySignsInAndSyncsOnceItAnswers) {
  storeSignIn();
  start();
  // Checked at the start and after 5, 10, 20 and 40 s; the stored sign-in stays all along.
  runUntil(100);
  EXPECT_EQ(checkedAt, (std::vector<int>{0, 5, 15, 35, 75}));
  EXPECT_EQ(Dizezo::autoLoginFailures(), 5);
  EXPECT_TRUE(Dizezo::isLogin());
  EXPECT_EQ(Dizezo::ptid, account);
  EXPECT_FALSE(synced());

  // The service is back, failing at first (503): asked again, not signed out. The next check
  // (after 80 s) meets the failure, the one after it (160 s) is accepted.
  Dizezo::config.loginHost = standIn->accountHost();
  standIn->script({{"path", "/user/autoLogin"}, {"status", 503}, {"times", 1}});
  runUntil(154);
  EXPECT_EQ(requestsTo("/user/autoLogin"), 0);
  runUntil(155);
  EXPECT_EQ(requestsTo("/user/autoLogin"), 1);
  EXPECT_TRUE(Dizezo::isLogin());
  EXPECT_EQ(Dizezo::autoLoginFailures(), 6);
  EXPECT_FALSE(synced());
  runUntil(315);
  ASSERT_TRUE(QTest::qWaitFor([&] { return synced(); }, 20000));
  EXPECT_EQ(checkedAt, (std::vector<int>{0, 5, 15, 35, 75, 155, 315}));
  EXPECT_EQ(Dizezo::autoLoginFailures(), 0);
  EXPECT_EQ(requestsTo("/user/sync"), 1);

  // Nothing more is tried.
  runUntil(1000);
  EXPECT_EQ(requestsTo("/user/autoLogin"), 2);
  EXPECT_EQ(requestsTo("/user/sync"), 1);
}

TEST_F(StoredSignIn, OnlyARefusalEndsTheChecksAndDropsTheStoredSignIn) {
  storeSignIn();
  start();
  runUntil(10);
  EXPECT_EQ(Dizezo::autoLoginFailures(), 2);
  // Back, but the sign-in was withdrawn meanwhile.
  Dizezo::config.loginHost = standIn->accountHost();
  standIn->revokeTokens();
  runUntil(15);
  EXPECT_EQ(requestsTo("/user/autoLogin"), 1);
  EXPECT_FALSE(Dizezo::isLogin());
  EXPECT_EQ(Dizezo::autoLoginFailures(), 0);
  EXPECT_FALSE(storedToken().has_value());
  runUntil(1000);
  EXPECT_EQ(requestsTo("/user/autoLogin"), 1);
  EXPECT_EQ(requestsTo("/user/sync"), 0);
}


// A refusal that names its pause (a 503 or a 429 with Retry-After) was tried again after the
// back-off alone: a save refused with "Retry-After: 30" went again after 5, 10 and 20 s, a data
// file after 100 ms. Every retry loop of the program (a save's, the sync's, the stored sign-in's
// check, a data file's download) is the one loop now, and waits the longer of its back-off and
// what the service asked for: never sooner than either.
TEST_F(StoredSignIn, EveryRetryWaitsTheLongerOfItsBackOffAndTheServicesRetryAfter) {
  using std::chrono::milliseconds;
  storeSignIn();
  away = standIn->accountHost();  // the service is there at this start
  start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return synced(); }, 20000));
  ASSERT_TRUE(QTest::qWaitFor([] { return replyUnderWay(tav_requests::httpClient()) == nullptr; }, 20000));

  const std::string file = "/files/retried.bd";
  std::atomic<int> downloadFailures{0};
  const LogSubscription failedDownloads = Logger::listen([&](const LogRecord& r) {
    if (r.message.starts_with("下载失败(onError): " + standIn->accountHost() + file)) ++downloadFailures;
  });
  const auto folder = freshTestFolder();
  int stars = 0;
  struct Loop {
    const char* what;
    std::string path;
    ServiceRetry::Backoff backoff;
    milliseconds toFirst;               // from its start to its first attempt
    std::function<void()> begin;
    std::function<int()> failuresSeen;  // the failures in a row the loop has taken in
  };
  const std::vector<Loop> loops = {
      {"a save", "/user/wikis/save", {}, milliseconds(5000),
       [&] { UserData::current()->updateStarWiki("app://enddrawer/detail/items?id=" + std::to_string(100 + ++stars)); },
       [] { return userdata::wikiDelayRequest().failures(); }},
      {"the sync", "/user/sync", {}, milliseconds(0), [] { Notify::resyncUserData(); },
       [] { return Notify::syncFailures(); }},
      {"the check of the stored sign-in", "/user/autoLogin", {}, milliseconds(0),
       [] { Dizezo::keepTryingAutoLogin(); }, [] { return Dizezo::autoLoginFailures(); }},
      {"a data file's download", file, {milliseconds(100), milliseconds(100)}, milliseconds(0),
       [&] {
         downloadFailures = 0;
         ConfigManager::downloadFile(standIn->accountHost() + file, folder / "retried.bd", std::string(32, '0'),
                                     [](std::optional<std::string>) {});
       },
       [&] { return downloadFailures.load(); }},
  };
  for (const int retryAfter : {30, 2}) {
    for (const Loop& loop : loops) {
      SCOPED_TRACE(std::string(loop.what) + ", Retry-After: " + std::to_string(retryAfter));
      standIn->reset();
      standIn->script({{"path", loop.path},
                       {"status", 503},
                       {"headers", {{"Retry-After", std::to_string(retryAfter)}}}});
      loop.begin();
      clock->advance(loop.toFirst);
      ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(loop.path) == 1 && loop.failuresSeen() == 1; }, 20000));
      for (int failures = 1; failures <= 3; ++failures) {
        const milliseconds pause = std::max<milliseconds>(
            retryPause(failures, loop.backoff.first, loop.backoff.longest), std::chrono::seconds(retryAfter));
        clock->advance(pause - milliseconds(1));
        // Whatever was due has had its time to arrive.
        ASSERT_TRUE(timerTicksPassed(50, 5));
        EXPECT_EQ(requestsTo(loop.path), failures) << "sent again sooner than " << pause.count() << " ms";
        clock->advance(milliseconds(1));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return requestsTo(loop.path) == failures + 1 && loop.failuresSeen() == failures + 1; }, 20000))
            << "not sent again after " << pause.count() << " ms";
      }
      // The service answers again: the loop ends (the download had its four attempts).
      standIn->reset();
      clock->advance(std::chrono::minutes(5));
      ASSERT_TRUE(QTest::qWaitFor([&] { return replyUnderWay(tav_requests::httpClient()) == nullptr; }, 20000));
      ASSERT_TRUE(QTest::qWaitFor([] { return userdata::wikiDelayRequest().inFlight() == 0; }, 20000));
      EXPECT_TRUE(Dizezo::isLogin());
    }
  }
}

}  // namespace
