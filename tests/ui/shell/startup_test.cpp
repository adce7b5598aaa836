// Start-up against the stand-in service: offline starts, the user-data sync after the automatic
// sign-in and its failures, the F4 update check, F5, signing out with the drawer open, and
// secrets kept out of the log.
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <fstream>

#include "base/sdk/core/credential_store.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/core/manual_scheduler.h"
#include "base/sdk/platform/json_preferences_store.h"
#include "base/sdk/service/stall_watch.h"
#include "shell_fixture.h"
#include "support/console_capture.h"
#include "support/held_reply_server.h"
#include "support/standin_process.h"
#include "ui/shell/main_scaffold.h"
#include "ui/shell/nav.h"
#include "ui/shell/notify.h"
#include "ui/shell/quit_after_saves.h"
#include "ui/shell/script_root_widget.h"

namespace {

class Startup : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    // Hosts on the stand-in when one runs, else on a port where nothing listens (offline).
    DizezoConfig config = DizezoConfig::fromBuildSettings(false);
    const std::string offline = "http://127.0.0.1:" + std::to_string(StandInProcess::unusedPort());
    config.loginHost = offline;
    config.appHost = offline;
    backend->config = config;
    // The program's waits on a clock the tests move.
    Scheduler::install(clock);
    StallWatch::setScheduler(clock);
  }

  void useStandIn() {
    standin = std::make_unique<StandInProcess>();
    ASSERT_TRUE(standin->running()) << standin->error();
    backend->config->loginHost = standin->accountHost();
    backend->config->appHost = standin->appHost();
  }

  // The automatic sign-in with a stored token: signed in, then the login-status hook.
  void signInOnAutoLogin(const std::string& token = "token-abc-123") {
    backend->onAutoLogin = [token] {
      Dizezo::accessToken = token;
      Dizezo::ptid = 77;
      if (Dizezo::loginStatus) Dizezo::loginStatus(true);
    };
  }

  int syncRequests() {
    const nlohmann::ordered_json requests = standin->requests();
    return static_cast<int>(std::count_if(requests.begin(), requests.end(), [](const auto& r) {
      return r["path"].template get<std::string>() == "/user/sync";
    }));
  }

  bool waitingForSync() { return Init::globalWaiting().value; }

  void pressKey(int key) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(target, Qt::Key(key));
  }

  void TearDown() override {
    Dizezo::accessToken.clear();
    Dizezo::ptid = 0;
    ShellFixture::TearDown();
    StallWatch::setScheduler(nullptr);
    Scheduler::install(nullptr);
  }

  // Signs up and in to an account of the stand-in, as the account dialog does, then tells the
  // shell (which syncs).
  void signInToStandIn(const std::string& email) {
    const auto call = [](const std::string& path, nlohmann::ordered_json body) {
      QFuture<ResponseData> reply = tav_requests::apiRequest(path, false, std::move(body));
      EXPECT_TRUE(QTest::qWaitFor([&] { return reply.isFinished(); }, 20000)) << path;
      return reply.result();
    };
    ASSERT_TRUE(
        call("/registerEmail", {{"email", email}, {"pass", "pw-1"}, {"langCode", "en"}, {"nickname", "N"}}).ok());
    ASSERT_TRUE(call("/login", {{"channel", 1}, {"data", email}, {"pass", "pw-1"}}).ok());
    Dizezo::loginStatus(true);
  }

  // Whether every request sent has been answered (a retry due sends at once, while the clock
  // moves).
  static bool nothingUnderWay() { return replyUnderWay(tav_requests::httpClient()) == nullptr; }

  std::shared_ptr<ManualScheduler> clock = std::make_shared<ManualScheduler>();
  std::unique_ptr<StandInProcess> standin;
};

TEST_F(Startup, OfflineStartShowsNoDialogAndTheTabsLeaveLoading) {
  start();
  // The failing data-file check ends by itself; nothing was shown.
  settle(20);
  EXPECT_TRUE(ui->notices.empty());
  auto* tabs = root()->findChild<ScriptRootWidget*>();
  ASSERT_NE(tabs, nullptr);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(tabs->tabPageBuilder(i)->showsProgress()) << i;
  EXPECT_EQ(backend->calls,
            (std::vector<std::string>{"initializeData", "initAnalytics", "initCache", "autoLogin"}));
}

TEST_F(Startup, AValidTokenSyncsOnceAfterTheCacheAndAgainAfterARestart) {
  useStandIn();
  standin->script({{"path", "/user/sync"}, {"status", 200}, {"body", R"({"userData":{"talismans":[]}})"}});
  signInOnAutoLogin();
  std::vector<int> cacheBuildsAtSync;
  backend->onAutoLogin = [&, inner = backend->onAutoLogin] {
    cacheBuildsAtSync.push_back(backend->cacheBuilds);
    inner();
  };
  start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return data->updates.size() == 1; }, 10000));
  EXPECT_EQ(syncRequests(), 1);
  EXPECT_EQ(data->updates[0], nlohmann::ordered_json::parse(R"({"talismans":[]})"));
  EXPECT_FALSE(waitingForSync());
  EXPECT_TRUE(Dizezo::isLogin());

  AppOp::reset();
  ASSERT_TRUE(QTest::qWaitFor([&] { return data->updates.size() == 2; }, 10000));
  EXPECT_EQ(syncRequests(), 2);
  // The sign-in (and so the sync) came after the cache both times.
  EXPECT_EQ(cacheBuildsAtSync, (std::vector<int>{1, 2}));
  EXPECT_TRUE(ui->notices.empty());
}

TEST_F(Startup, SyncFailures) {
  const struct {
    const char* name;
    nlohmann::json rule;
    bool signedIn;
    QString title;
  } cases[] = {
      // A reply nested too deeply is refused, and the user is told that, not "no network".
      {"a reply nested too deeply",
       {{"path", "/user/sync"},
        {"status", 200},
        {"body", R"({"userData":)" + std::string(300, '[') + std::string(300, ']') + "}"}},
       true,
       QString::fromUtf8("无法读取服务器的回复")},
      // A failing service keeps the session (and what was changed here); only a refusal ends it.
      {"server error",
       {{"path", "/user/sync"}, {"status", 500}, {"body", R"({"message":"boom"})"}},
       true,
       "Server Response Error [500]"},
      {"no reply", {{"path", "/user/sync"}, {"close", true}}, true, QString::fromUtf8("无法连接网络")},
      {"refused",
       {{"path", "/user/sync"}, {"status", 401}, {"body", R"({"message":"expired"})"}},
       false,
       "Server Response Error [401]"},
  };
  useStandIn();
  start();  // the service client on the stand-in
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    standin->reset();
    standin->script(c.rule);
    ui->notices.clear();
    data->resets = 0;
    Dizezo::accessToken = "token-abc-123";
    Dizezo::ptid = 77;
    Notify::initNotify();
    Notify::resyncUserData();
    EXPECT_TRUE(waitingForSync());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !waitingForSync(); }, 10000));
    settle();
    EXPECT_EQ(Dizezo::isLogin(), c.signedIn);
    ASSERT_EQ(ui->notices.size(), 1u);
    EXPECT_EQ(ui->notices[0].title, c.title);
    EXPECT_TRUE(data->updates.empty());
    // Signing out empties the collections; staying signed in leaves them.
    EXPECT_EQ(data->resets, c.signedIn ? 0 : 1);
  }
}

// A sync that failed mid-session signed the user out, and the sign-out counted the changes that
// were waiting for their saves as saved: they were on neither side. A failing service keeps the
// session; the user is told once, and the sync is tried again in the background until it is in,
// with the saves' back-off on the program's clock: 5, 10, 20 s...
TEST_F(Startup, AFailedSyncKeepsTheSessionAndIsTriedAgainUntilItSucceeds) {
  useStandIn();
  start();
  standin->script({{"path", "/user/sync"}, {"status", 503}, {"times", 3}});
  ui->notices.clear();
  data->resets = 0;
  signInToStandIn("retry@example.com");
  std::vector<int> sentAtSecond;
  int sent = 0;
  for (int second = 0; second <= 60 && data->updates.empty(); ++second) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return nothingUnderWay(); }, 20000)) << second;
    if (syncRequests() > sent) sentAtSecond.push_back(second);
    sent = syncRequests();
    clock->advance(std::chrono::seconds(1));
  }
  ASSERT_FALSE(data->updates.empty());
  settle();
  EXPECT_EQ(sentAtSecond, (std::vector<int>{0, 5, 15, 35}));
  EXPECT_TRUE(Dizezo::isLogin());
  EXPECT_EQ(data->resets, 0);
  ASSERT_EQ(ui->notices.size(), 1u);
  EXPECT_EQ(ui->notices[0].title, "Server Response Error [503]");
  EXPECT_EQ(Notify::syncFailures(), 0);
  // Nothing more is due: once any request the clock set off is answered, the service has seen no
  // further sync.
  clock->advance(std::chrono::minutes(10));
  settle();
  ASSERT_TRUE(QTest::qWaitFor([&] { return nothingUnderWay(); }, 20000));
  EXPECT_EQ(syncRequests(), 4);
}

// A sync the service took and never answered held the session, behind its waiting cover, for
// ever: the request's time-out ended once it was sent. It now fails as no reply once nothing has
// come for 30 s, is told once, and is tried again with the saves' back-off.
TEST_F(Startup, AStalledSyncFailsAsNoReplyAndIsTriedAgain) {
  useStandIn();
  start();
  HeldReplyServer held;
  Dizezo::config.appHost = held.url();
  ui->notices.clear();
  signInToStandIn("stalled@example.com");
  const SeenProgress seen(replyUnderWay(tav_requests::httpClient()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return held.requests() == 1 && seen.requestSent; }, 20000));
  EXPECT_TRUE(waitingForSync());
  clock->advance(StallWatch::kLimit - std::chrono::milliseconds(1));
  settle();
  EXPECT_TRUE(waitingForSync());
  clock->advance(std::chrono::milliseconds(1));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !waitingForSync(); }, 20000));
  settle();
  EXPECT_TRUE(Dizezo::isLogin());
  EXPECT_EQ(Notify::syncFailures(), 1);
  ASSERT_EQ(ui->notices.size(), 1u);
  EXPECT_EQ(ui->notices[0].title, QString::fromUtf8("无法连接网络"));
  EXPECT_TRUE(data->updates.empty());

  // The service answers again: the retry 5 s later is in.
  Dizezo::config.appHost = standin->appHost();
  clock->advance(std::chrono::seconds(5));
  ASSERT_TRUE(QTest::qWaitFor([&] { return data->updates.size() == 1; }, 20000));
  EXPECT_EQ(Notify::syncFailures(), 0);
  EXPECT_EQ(ui->notices.size(), 1u);
}

// A damaged preferences file was wiped without a word: its warning was logged before the log
// had a listener. Now the start-up logs it (reaching the console too) and tells the user once,
// naming the copy of the damaged file; a restart of the view tree does not tell again.
TEST_F(Startup, ADamagedPreferencesFileIsLoggedAndToldOnce) {
  const auto file = folder / "preferences.json";
  std::ofstream(file) << R"({"app_language_selected": true, "meal_selections": "1,2,3")";
  Dizezo::setPreferencesStore(std::make_shared<JsonPreferencesStore>(file));
  std::vector<std::string> logged;
  const LogSubscription listening = Logger::listen([&](const LogRecord& r) { logged.push_back(r.message); });
  start();
  settle(10);
  ASSERT_EQ(ui->notices.size(), 1u);
  EXPECT_EQ(ui->notices[0].title, QString::fromUtf8("设置文件已损坏"));
  EXPECT_TRUE(ui->notices[0].message.contains(QString::fromUtf8("已恢复 2 项设置")));
  EXPECT_TRUE(ui->notices[0].message.contains("preferences.damaged-"))
      << ui->notices[0].message.toStdString();
  EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                          [](const std::string& m) { return m.starts_with("preferences damaged"); }),
            1);
  EXPECT_EQ(Dizezo::preferences().getString("meal_selections"), "1,2,3");

  AppOp::reset();
  ASSERT_TRUE(QTest::qWaitFor([] { return !GlobalState::instance().loading.value; }, 10000));
  settle(10);
  EXPECT_EQ(ui->notices.size(), 1u);
}

TEST_F(Startup, F4ChecksForUpdatesAndRestartsAfterADownload) {
  const struct {
    const char* name;
    std::optional<std::pair<bool, bool>> reports;  // (program update, data update)
    bool downloadOk;
    bool restarts;
    const char* toast;  // when it does not restart
    std::optional<QColor> colour;
  } cases[] = {
      {"nothing new", std::pair{false, false}, true, false, "当前是最新版的喵!", QColor(0xFF448AFF)},
      // The list never came: nothing is known about updates, and the network failure says so.
      {"no list", std::nullopt, true, false, "无法连接网络", std::nullopt},
      {"program update only", std::pair{true, false}, true, true, "", std::nullopt},
      {"failed download", std::pair{false, true}, false, true, "", std::nullopt},
  };
  start();
  RootHost* host = RootHost::current();
  ASSERT_NE(host, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui->toasts.clear();
    Notify::clientUpdateAvailable = false;
    Notify::dataUpdateAvailable = false;
    backend->fetchReports = c.reports;
    backend->downloadResult = c.downloadOk;
    const int restarts = host->restarts();
    const int downloads = backend->downloads;
    const int fetches = backend->fetches;
    pressKey(Qt::Key_F4);
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return !GlobalState::instance().loading.value && !Notify::checkingUpdate; }, 10000));
    settle();
    EXPECT_EQ(host->restarts() - restarts, c.restarts ? 1 : 0);
    // A restart runs the start-up's own data-file check (a fetch, then a download) once more.
    EXPECT_EQ(backend->fetches - fetches, c.restarts ? 2 : 1);
    EXPECT_EQ(backend->downloads - downloads, c.restarts ? 2 : 0);
    if (c.restarts) {
      EXPECT_TRUE(ui->toasts.empty());
    } else {
      ASSERT_EQ(ui->toasts.size(), 1u);
      EXPECT_EQ(ui->toasts[0].text, QString::fromUtf8(c.toast));
      EXPECT_EQ(ui->toasts[0].color, c.colour);
    }
  }
}

TEST_F(Startup, F5TwiceRestoresTheDeveloperMode) {
  data->debugStored = false;
  start();
  ConsoleLines console;
  pressKey(Qt::Key_F5);
  EXPECT_TRUE(Init::debugMode());
  EXPECT_TRUE(data->debugStored);
  ASSERT_EQ(ui->toasts.size(), 1u);
  EXPECT_EQ(ui->toasts[0].text, QString::fromUtf8("dev模式： 打开"));
  pressKey(Qt::Key_F5);
  EXPECT_FALSE(Init::debugMode());
  EXPECT_FALSE(data->debugStored);
  EXPECT_EQ(ui->toasts[1].text, QString::fromUtf8("dev模式： 关闭"));
  const auto downs = std::count_if(console.lines.begin(), console.lines.end(), [](const std::string& l) {
    return l.starts_with("onKeyDown+") && l.find("\"key\":\"F5\"") != std::string::npos;
  });
  const auto ups = std::count_if(console.lines.begin(), console.lines.end(),
                                 [](const std::string& l) { return l.starts_with("onKeyUp+"); });
  EXPECT_EQ(downs, 2);
  EXPECT_EQ(ups, 2);
}

TEST_F(Startup, SigningOutClosesTheDrawerAndEmptiesTheCollections) {
  backend->onAutoLogin = [] { Dizezo::accessToken = "token-abc-123"; };
  start();
  Nav::navigate(std::string("app://drawer/"));
  settle();
  ASSERT_TRUE(AppOp::drawerContext()->isDrawerOpen());
  Dizezo::logoutAccount();
  settle();
  EXPECT_FALSE(AppOp::drawerContext()->isDrawerOpen());
  EXPECT_EQ(data->resets, 1);
  EXPECT_FALSE(Init::globalWaiting().value);
}

TEST_F(Startup, NoTokenOrKeyReachesTheLog) {
  useStandIn();
  const std::string token = "secret-token-5a1f9c";
  backend->config->appKey = "KEYKEYKEYKEY4821";
  Dizezo::credentials().write(Dizezo::kTokenKey, token, [](bool) {});
  standin->script({{"path", "/user/sync"}, {"status", 500}, {"body", R"({"message":"boom"})"}});
  signInOnAutoLogin(token);
  LogLines log;
  ConsoleLines console;
  start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Notify::syncFailures() > 0; }, 10000));
  settle();
  ASSERT_FALSE(log.records.empty());
  for (const auto* lines : {&log.records, &console.lines}) {
    for (const std::string& line : *lines) {
      EXPECT_EQ(line.find(token), std::string::npos) << line;
      EXPECT_EQ(line.find("KEYKEYKEYKEY4821"), std::string::npos) << line;
    }
  }
}

TEST_F(Startup, ClosingTheWindowFlushesThePendingSavesFirst) {
  std::function<void()> flushed;
  struct HoldingBackend : FakeBackend {
    std::function<void()>* held = nullptr;
    void flushSaves(std::function<void()> done) override {
      ++flushes;
      *held = std::move(done);
    }
  };
  auto holding = std::make_shared<HoldingBackend>();
  holding->config = backend->config;
  holding->held = &flushed;
  StartupBackend::install(holding);
  start();
  window->close();
  // The window stays, covered by what says that it saves, until the saves are in.
  EXPECT_TRUE(window->isVisible());
  auto* cover = window->findChild<SavingCover*>("savingCover");
  ASSERT_NE(cover, nullptr);
  EXPECT_TRUE(cover->isVisible());
  EXPECT_EQ(cover->geometry(), window->rect());
  EXPECT_EQ(holding->flushes, 1);
  EXPECT_EQ(holding->keeps, 0);
  ASSERT_TRUE(flushed);
  EXPECT_TRUE(quitUnderWay());
  // A second close while the saves are under way starts nothing new.
  window->close();
  EXPECT_EQ(holding->flushes, 1);
  // The window follows the cover when it is resized.
  window->resize(700, 600);
  settle();
  EXPECT_EQ(cover->geometry(), window->rect());
}

}  // namespace
