// Closing the window of the program (its own services, the installed default data set) while the
// service is down: the process ends within its wait, keeps the unsaved change for the next start
// and sends nothing more often than the saves' back-off allows. And the program killed at any
// moment of an outage (SIGKILL, as a crash or a power cut would end it): a real child process of
// this test program loses nothing, and the next start delivers it.
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/program/program_services.h"
#include "base/sdk/service/dizezo.h"
#include "base/sdk/service/tav_requests.h"
#include "domain/gamedata/delay_requests/unsent_saves.h"
#include "domain/gamedata/idle_saves.h"
#include "domain/gamedata/user_data.h"
#include "domain/gamedata/user_services.h"
#include "support/counting_requests.h"
#include "support/scratch_folder.h"
#include "support/standin_process.h"
#include "ui/shell/init.h"
#include "ui/shell/quit_after_saves.h"
#include "ui/shell/shell_fixture.h"

namespace {

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

class QuitWithServiceDown : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    standIn = std::make_unique<StandInProcess>();
    ASSERT_TRUE(standIn->running()) << standIn->error();
    openPreferences(preferences);
    std::shared_ptr<ProgramStartupBackend> program = installProgramServices();
    ShellUi::install(ui);
    program->configFor = [this](bool testHost) {
      DizezoConfig config = DizezoConfig::fromBuildSettings(testHost);
      config.loginHost = standIn->accountHost();
      config.appHost = standIn->appHost();
      return config;
    };
    counting = std::make_shared<CountingRequests>();
    UserServices::setService(counting);
  }

  void TearDown() override {
    ShellFixture::TearDown();
    idleAllSaves();
    Dizezo::accessToken.clear();
    Dizezo::ptid = 0;
    UserServices::setService(nullptr);
    standIn.reset();
  }

  // Signs in to the account of `email` through the program (signing it up first when asked), and
  // waits for its sync.
  void signIn(const std::string& email = "quit@example.com", bool signUp = true) {
    const auto call = [](const std::string& path, nlohmann::ordered_json body) {
      QFuture<ResponseData> reply = tav_requests::apiRequest(path, false, std::move(body));
      EXPECT_TRUE(QTest::qWaitFor([&] { return reply.isFinished(); }, 20000)) << path;
      return reply.result();
    };
    if (signUp) {
      ASSERT_TRUE(
          call("/registerEmail", {{"email", email}, {"pass", "pw-1"}, {"langCode", "en"}, {"nickname", "N"}}).ok());
    }
    ASSERT_TRUE(call("/login", {{"channel", 1}, {"data", email}, {"pass", "pw-1"}}).ok());
    ASSERT_TRUE(Dizezo::isLogin());
    // What the account dialog does after a sign-in: the sync.
    Dizezo::loginStatus(true);
    ASSERT_TRUE(QTest::qWaitFor([] { return !Init::globalWaiting().value; }, 20000));
    settle();
  }

  std::unique_ptr<StandInProcess> standIn;
  std::shared_ptr<CountingRequests> counting;
};

// The window's close used to end in a quit that closed the window again: the close started the
// saves anew, the save failed at once, and the process went on unseen, sending the save some fifty
// times a second until the service came back.
TEST_F(QuitWithServiceDown, TheProcessEndsAndKeepsTheChange) {
  start();
  signIn();
  const std::int64_t userId = Dizezo::ptid;
  ASSERT_GT(userId, 0);
  const std::string star = "app://enddrawer/detail/itemdata?id=2";
  UserData::current()->updateStarWiki(star);
  ASSERT_TRUE(standIn->stop());

  // The close comes from the event loop, as a click on the window's close button does; a loop
  // that does not end by itself is ended after three times the stated wait.
  bool cutShort = false;
  QTimer::singleShot(0, window, [this] { window->close(); });
  QTimer cut;
  cut.setSingleShot(true);
  QObject::connect(&cut, &QTimer::timeout, [&] {
    cutShort = true;
    QCoreApplication::exit(99);
  });
  cut.start(3 * kQuitSaveWaitMs);
  QElapsedTimer lifetime;
  lifetime.start();
  const double cpuBefore = cpuSeconds();
  const int code = QApplication::exec();
  const double cpu = cpuSeconds() - cpuBefore;
  cut.stop();
  std::printf("quit: %lld ms, %d save request(s), %.2f s of CPU\n", static_cast<long long>(lifetime.elapsed()),
              counting->sent["/user/wikis/save"], cpu);

  EXPECT_FALSE(cutShort);
  EXPECT_EQ(code, 0);
  // The change the user made last was tried once at the close.
  EXPECT_EQ(counting->sent["/user/wikis/save"], 1);
  EXPECT_FALSE(quitUnderWay());
  // From now on a close (the session's end, say) closes: no second round of saves.
  EXPECT_TRUE(window->close());
  EXPECT_FALSE(quitUnderWay());
  EXPECT_EQ(counting->sent["/user/wikis/save"], 1);
  // Kept for the next start.
  const auto kept = unsent_saves::storedText();
  ASSERT_TRUE(kept.has_value());
  const auto record = nlohmann::ordered_json::parse(*kept);
  EXPECT_EQ(record[std::to_string(userId)]["wikis"]["changed"], nlohmann::ordered_json::array({star}));
}

// The child: the program's services in this test program, on the stand-in of the parent, keeping
// the unsaved changes in the file the parent names. Run only by KilledDuringAnOutage.
class KilledProgram : public QuitWithServiceDown {
 protected:
  void SetUp() override {
    if (!std::getenv("OLLARO_KILLED_CHILD")) GTEST_SKIP() << "run by KilledDuringAnOutage only";
    ShellFixture::SetUp();
    openPreferences(preferences);
    unsent_saves::open(std::filesystem::path(std::getenv("OLLARO_KILLED_KEPT")));
    std::shared_ptr<ProgramStartupBackend> program = installProgramServices();
    ShellUi::install(ui);
    program->configFor = [](bool testHost) {
      DizezoConfig config = DizezoConfig::fromBuildSettings(testHost);
      config.loginHost = std::getenv("OLLARO_KILLED_ACCOUNT_HOST");
      config.appHost = std::getenv("OLLARO_KILLED_APP_HOST");
      return config;
    };
  }
  void TearDown() override {
    if (!std::getenv("OLLARO_KILLED_CHILD")) return;
    ShellFixture::TearDown();
    idleAllSaves();
    Dizezo::accessToken.clear();
    Dizezo::ptid = 0;
  }
  static void say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
  }
};

constexpr const char* kKilledStar = "app://enddrawer/detail/itemdata?id=2";

// "change": stars an entry while the service fails, then waits (or quits, "quit") to be killed.
// "deliver": the next start; succeeds once the service holds the star.
TEST_F(KilledProgram, Run) {
  const std::string mode = std::getenv("OLLARO_KILLED_CHILD");
  const std::string email = std::getenv("OLLARO_KILLED_EMAIL");
  start();
  if (mode == "deliver") {
    // The saves' usual pause after a change is not what this run is about.
    userdata::wikiDelayRequest().delay = 200;
    signIn(email, false);
    ASSERT_TRUE(QTest::qWaitFor(
        [] {
          const auto ud = UserData::current();
          return ud && ud->isStarred(kKilledStar) && !ud->starWikisUnsent() &&
                 !unsent_saves::storedText().has_value();
        },
        30000));
    say("DELIVERED");
    return;
  }
  signIn(email, true);
  UserData::current()->updateStarWiki(kKilledStar);
  say("STARRED");
  if (mode == "quit") {
    window->close();
    ASSERT_TRUE(quitUnderWay());
    say("QUITTING");
  }
  // Until the parent ends it.
  EXPECT_TRUE(QTest::qWaitFor([] { return false; }, 60000)) << "not killed";
}

// A star made during an outage was only kept when the quit's wait ended: a crash before that, or
// the program killed during that wait, lost it. Now it is on disk within a second, and the next
// start delivers it, wherever the program was killed.
TEST(KilledDuringAnOutage, LosesNothingAndTheNextStartDeliversIt) {
  testApp<QApplication>();
  StandInProcess standIn;
  ASSERT_TRUE(standIn.running()) << standIn.error();
  const std::filesystem::path folder = freshTestFolder();
  const struct {
    const char* what;
    nlohmann::ordered_json failingSave;
    bool quit;
    int killAfterMs;  // after the quit began; without a quit, once the change is on disk
  } cases[] = {
      {"during the outage", {{"path", "/user/wikis/save"}, {"status", 503}}, false, 0},
      {"1 s into the quit's wait", {{"path", "/user/wikis/save"}, {"delayMs", 6000}}, true, 1000},
      {"3 s into the quit's wait", {{"path", "/user/wikis/save"}, {"delayMs", 6000}}, true, 3000},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ++n;
    const std::string email = "killed" + std::to_string(n) + "@example.com";
    const std::filesystem::path kept = folder / ("run" + std::to_string(n)) / unsent_saves::kFileName;
    const auto child = [&](const char* mode) {
      auto process = std::make_unique<QProcess>();
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert("QT_QPA_PLATFORM", "offscreen");
      env.insert("OLLARO_KILLED_CHILD", mode);
      env.insert("OLLARO_KILLED_EMAIL", QString::fromStdString(email));
      env.insert("OLLARO_KILLED_KEPT", QString::fromStdString(kept.string()));
      env.insert("OLLARO_KILLED_ACCOUNT_HOST", QString::fromStdString(standIn.accountHost()));
      env.insert("OLLARO_KILLED_APP_HOST", QString::fromStdString(standIn.appHost()));
      process->setProcessEnvironment(env);
      process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
      process->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=KilledProgram.Run"});
      EXPECT_TRUE(process->waitForStarted(10000));
      return process;
    };
    const auto said = [](QProcess& process, QByteArray& out, const char* line) {
      return QTest::qWaitFor(
          [&] {
            out += process.readAllStandardOutput();
            return out.contains(QByteArray(line) + "\n");
          },
          60000);
    };

    standIn.reset();
    standIn.script(c.failingSave);
    auto changing = child(c.quit ? "quit" : "change");
    QByteArray out;
    ASSERT_TRUE(said(*changing, out, c.quit ? "QUITTING" : "STARRED")) << out.toStdString();
    if (c.quit) {
      QElapsedTimer sinceQuit;
      sinceQuit.start();
      ASSERT_TRUE(QTest::qWaitFor([&] { return sinceQuit.elapsed() >= c.killAfterMs; }, c.killAfterMs + 5000));
    } else {
      ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(kept); }, 20000));
    }
    ::kill(static_cast<pid_t>(changing->processId()), SIGKILL);
    ASSERT_TRUE(changing->waitForFinished(10000));
    EXPECT_EQ(changing->exitStatus(), QProcess::CrashExit);

    standIn.reset();  // the service answers again
    auto delivering = child("deliver");
    QByteArray delivered;
    EXPECT_TRUE(said(*delivering, delivered, "DELIVERED")) << delivered.toStdString();
    ASSERT_TRUE(delivering->waitForFinished(30000));
    EXPECT_EQ(delivering->exitCode(), 0);
  }
}

}  // namespace
