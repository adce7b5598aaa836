// Closing the window of the program (its own services, the installed default data set) while the
// service is down: the process ends within its wait, keeps the unsaved change for the next start
// and sends nothing more often than the saves' back-off allows.
#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <sys/resource.h>

#include <cstdio>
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

  void signIn() {
    const auto call = [](const std::string& path, nlohmann::ordered_json body) {
      QFuture<ResponseData> reply = tav_requests::apiRequest(path, false, std::move(body));
      EXPECT_TRUE(QTest::qWaitFor([&] { return reply.isFinished(); }, 20000)) << path;
      return reply.result();
    };
    ASSERT_TRUE(call("/registerEmail",
                     {{"email", "quit@example.com"}, {"pass", "pw-1"}, {"langCode", "en"}, {"nickname", "N"}})
                    .ok());
    ASSERT_TRUE(call("/login", {{"channel", 1}, {"data", "quit@example.com"}, {"pass", "pw-1"}}).ok());
    ASSERT_TRUE(Dizezo::isLogin());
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

}  // namespace
