// A start of the program (its own services, the stand-in service) whose preferences file was
// found damaged: it costs the preferences alone. The stored sign-in still signs in, the
// credentials keep the token, and the changes kept for the service reach it.
#include <QtWidgets/QApplication>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/program/program_services.h"
#include "base/sdk/platform/file_credential_store.h"
#include "base/sdk/platform/json_preferences_store.h"
#include "base/sdk/service/dizezo.h"
#include "base/sdk/service/tav_requests.h"
#include "domain/gamedata/delay_requests/unsent_saves.h"
#include "domain/gamedata/idle_saves.h"
#include "domain/gamedata/user_data.h"
#include "domain/gamedata/user_services.h"
#include "support/read_file.h"
#include "support/standin_process.h"
#include "ui/shell/init.h"
#include "ui/shell/shell_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kStar = "app://enddrawer/detail/itemdata?id=2";

class DamagedPreferences : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    standIn = std::make_unique<StandInProcess>();
    ASSERT_TRUE(standIn->running()) << standIn->error();
    config = folder / "config" / "ollaro";
  }

  void TearDown() override {
    ShellFixture::TearDown();
    idleAllSaves();
    unsent_saves::open(std::nullopt);
    Dizezo::accessToken.clear();
    Dizezo::ptid = 0;
    Dizezo::setCredentialStore(std::make_shared<MemoryCredentialStore>());
    UserServices::setService(nullptr);
    standIn.reset();
  }

  // What a start of the program opens: the preferences, the kept record and the credentials as
  // files of the configuration folder, and nothing of the sign-in in memory.
  void openStoredFiles() {
    Dizezo::accessToken.clear();
    Dizezo::ptid = 0;
    Dizezo::accountInfo.clear();
    openPreferences(std::make_shared<JsonPreferencesStore>(config / "preferences.json",
                                                           std::vector<std::string>{"tk", "ai"}));
    unsent_saves::open(config / unsent_saves::kFileName);
    Dizezo::setCredentialStore(std::make_shared<FileCredentialStore>(config / "credentials.json"));
    std::shared_ptr<ProgramStartupBackend> program = installProgramServices();
    ShellUi::install(ui);
    program->configFor = [this](bool testHost) {
      DizezoConfig c = DizezoConfig::fromBuildSettings(testHost);
      c.loginHost = standIn->accountHost();
      c.appHost = standIn->appHost();
      return c;
    };
  }

  std::unique_ptr<StandInProcess> standIn;
  fs::path config;
};

TEST_F(DamagedPreferences, CostTheSignInAndTheKeptChangesNothing) {
  // The first run: signed up and in, then a star the service refuses for now, kept on disk.
  openStoredFiles();
  start();
  const auto call = [](const std::string& path, nlohmann::ordered_json body) {
    QFuture<ResponseData> reply = tav_requests::apiRequest(path, false, std::move(body));
    EXPECT_TRUE(QTest::qWaitFor([&] { return reply.isFinished(); }, 20000)) << path;
    return reply.result();
  };
  ASSERT_TRUE(call("/registerEmail",
                   {{"email", "damaged@example.com"}, {"pass", "pw-1"}, {"langCode", "en"}, {"nickname", "N"}})
                  .ok());
  ASSERT_TRUE(call("/login", {{"channel", 1}, {"data", "damaged@example.com"}, {"pass", "pw-1"}}).ok());
  const std::int64_t account = Dizezo::ptid;
  ASSERT_NE(account, 0);
  Dizezo::loginStatus(true);
  ASSERT_TRUE(QTest::qWaitFor([] { return !Init::globalWaiting().value; }, 20000));
  standIn->script({{"path", "/user/wikis/save"}, {"status", 503}});
  UserData::current()->updateStarWiki(kStar);
  ASSERT_TRUE(QTest::qWaitFor(
      [] { return unsent_saves::storedText().value_or("").find(kStar) != std::string::npos; }, 20000));
  const std::string credentials = readWholeFile(config / "credentials.json");
  ASSERT_NE(credentials.find("\"token\""), std::string::npos);

  // The next start finds the preferences cut to nothing, as a failed write used to leave them.
  idleAllSaves();
  ASSERT_TRUE(Dizezo::preferences().flush(std::chrono::seconds(10)));
  std::ofstream(config / "preferences.json", std::ios::trunc);
  standIn->reset();
  openStoredFiles();
  AppOp::reset();
  ASSERT_TRUE(QTest::qWaitFor(
      [] {
        const auto ud = UserData::current();
        return ud && ud->isStarred(kStar) && !ud->starWikisUnsent() && !unsent_saves::storedText().has_value();
      },
      30000))
      << "signed in: " << Dizezo::isLogin();
  EXPECT_TRUE(Dizezo::isLogin());
  EXPECT_EQ(Dizezo::ptid, account);
  EXPECT_EQ(readWholeFile(config / "credentials.json"), credentials);
  EXPECT_EQ(Dizezo::preferences().getInt("ptid"), account);
}

}  // namespace
