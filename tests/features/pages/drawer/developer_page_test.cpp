// The developer page in the running shell: the gate, the switches that survive a new process, the
// log upload's notice, the administrative import, clearing the stored settings and the debug mode.
#include <QtCore/QRegularExpression>

#include <build_settings.h>

#include "base/sdk/core/credential_store.h"
#include "base/sdk/data/asset_bundle.h"
#include "base/sdk/data/i18n_manager.h"
#include "drawer_fixture.h"
#include "features/pages/drawer/developer_ops.h"
#include "features/pages/drawer/page_drawer_dev.h"
#include "features/pages/drawer/page_drawer_root.h"

namespace {

namespace fs = std::filesystem;

class DeveloperPage : public DrawerFixture {
 protected:
  void TearDown() override {
    PageDrawerRoot::developerUserId = build_settings::developerUserId;
    DrawerFixture::TearDown();
  }
  int shownRows() const {
    QWidget* page = shownPage();
    return page ? static_cast<int>(page->findChildren<SettingItem*>().size()) : 0;
  }
  // Waits for the new view tree; its start-up turned the developer build flag off again.
  bool restartedFrom(AppRoot* before, bool devMode = true) {
    const bool done =
        waitUntil([&] { return root() && root() != before && !GlobalState::instance().loading.value; });
    Dizezo::devMode = devMode;
    return done;
  }
  // Signs in as a fixture account of the stand-in.
  void signInAs(const char* uuid) {
    const auto reply = standIn->signIn(uuid);
    Dizezo::accessToken = reply["token"].get<std::string>();
    Dizezo::ptid = reply["userid"].get<std::int64_t>();
  }
  bool noticeTitled(const char* title) const {
    for (const auto& n : ui->notices)
      if (n.title == QString::fromUtf8(title)) return true;
    return false;
  }
};

TEST_F(DeveloperPage, RowsFollowTheGate) {
  startDrawer(false);
  // Closed: nothing but empty places (and no developer row on the menu).
  go("app://drawer/dev");
  EXPECT_EQ(shownRows(), 0);
  // Open for the configured user, without the developer build flag: no resource switch.
  PageDrawerRoot::developerUserId = 42;
  Dizezo::accessToken = "t";
  Dizezo::ptid = 42;
  go("app://drawer/");
  EXPECT_NE(row("developerRow"), nullptr);
  go("app://drawer/dev");
  EXPECT_EQ(shownRows(), 11);
  EXPECT_EQ(row("localResourcesRow"), nullptr);
  // A developer build shows all twelve, top to bottom in table order, above the back button.
  Dizezo::devMode = true;
  go("app://drawer/");
  go("app://drawer/dev");
  ASSERT_EQ(shownRows(), 12);
  QWidget* page = shownPage();
  const auto y = [&](const char* name) { return row(name)->mapTo(page, QPoint()).y(); };
  EXPECT_LT(y("missingKeysRow"), y("restartRow"));
  EXPECT_LT(y("restartRow"), y("localResourcesRow"));
  EXPECT_LT(y("clearDownloadsRow"), y("adminImportRow"));
  EXPECT_EQ(row("serverRow")->value(), QString::fromUtf8("正式服"));
  EXPECT_EQ(row("patchChannelRow")->value(), "Beta");
  EXPECT_EQ(row("debugModeRow")->value(), QString::fromUtf8("关"));
}

// The program as built and the stand-in agree on the developer: signing in by e-mail as the
// stand-in's developer account opens the menu's developer row and the page behind it; the
// ordinary fixture account does not.
TEST_F(DeveloperPage, TheStandInsDeveloperAccountOpensThePage) {
  ASSERT_GT(build_settings::developerUserId, 0);
  ASSERT_EQ(PageDrawerRoot::developerUserId, build_settings::developerUserId);
  startDrawer();
  const auto signIn = [&](const char* email, const char* password) {
    QFuture<std::optional<ResponseLogin>> done = Dizezo::loginAccountEmail(email, password);
    EXPECT_TRUE(waitUntil([&] { return done.isFinished(); }));
    EXPECT_TRUE(done.result().has_value()) << email;
    settle();
  };
  signIn("hunter@example.com", "Hunter2024");
  EXPECT_NE(Dizezo::ptid, build_settings::developerUserId);
  go("app://drawer/");
  EXPECT_EQ(row("developerRow"), nullptr);

  Dizezo::logoutAccount();
  signIn("developer@example.com", "Developer2024");
  EXPECT_EQ(Dizezo::ptid, build_settings::developerUserId);
  EXPECT_FALSE(Dizezo::devMode);
  // Signing out closed the drawer; the user opens it again.
  go("app://drawer/");
  ASSERT_TRUE(waitUntil([&] { return row("developerRow") != nullptr; }));
  tapRow("developerRow");
  ASSERT_TRUE(waitUntil([&] { return shown<PageDrawerDev>() != nullptr; }));
  settle();
  EXPECT_EQ(shownRows(), 11);
}

// The page's rows and the menu's row that opens it are the program's own texts: in the English
// interface they read in English, from the installed data set's interface table.
TEST_F(DeveloperPage, RowsReadInTheInterfaceLanguage) {
  const AssetBundle installed(fs::path(OLLARO_BUILD_ROOT) / "assets");
  if (!fs::exists(installed.root() / "data" / "en#i18n_ui.bd")) GTEST_SKIP() << "no generated default set";
  I18nManager::preloadInterface(installed, "data", "en");
  startDrawer(false);
  PageDrawerRoot::developerUserId = 42;
  Dizezo::accessToken = "t";
  Dizezo::ptid = 42;
  Dizezo::devMode = true;
  go("app://drawer/");
  ASSERT_NE(row("developerRow"), nullptr);
  EXPECT_EQ(row("developerRow")->title(), "Developer tools");
  go("app://drawer/dev");
  ASSERT_EQ(shownRows(), 12);
  static const QRegularExpression han(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
  for (const SettingItem* item : shownPage()->findChildren<SettingItem*>()) {
    SCOPED_TRACE(item->objectName().toStdString());
    EXPECT_FALSE(item->title().contains(han)) << item->title().toStdString();
    EXPECT_FALSE(item->value().contains(han)) << item->value().toStdString();
  }
  EXPECT_EQ(row("debugModeRow")->title(), "Debug mode");
  EXPECT_EQ(row("serverRow")->value(), "Live server");
}

TEST_F(DeveloperPage, SwitchesAndWhatSurvivesANewProcess) {
  startDrawer(false);
  Dizezo::devMode = true;
  go("app://drawer/dev");
  for (DataPathType type : {DataPathType::STABLE, DataPathType::DOWNLOAD}) {
    fs::create_directories(ConfigManager::getDataPath(type));
    std::ofstream(ConfigManager::getDataPath(type) / "x.bd") << "x";
  }
  // The server: stored, the data sets purged, then the restart with the loading indicators.
  AppRoot* before = root();
  tapRow("serverRow");
  EXPECT_EQ(preferences->getBool("qyrd_test_mode"), true);
  EXPECT_FALSE(fs::exists(ConfigManager::getDataPath(DataPathType::STABLE)));
  EXPECT_FALSE(fs::exists(ConfigManager::getDataPath(DataPathType::DOWNLOAD)));
  ASSERT_TRUE(restartedFrom(before));
  // The start-up read the switch: the data loading prefers the stored set.
  EXPECT_TRUE(service->forcedStable);

  go("app://drawer/dev");
  before = root();
  tapRow("patchChannelRow");
  ASSERT_TRUE(restartedFrom(before));
  EXPECT_EQ(preferences->getBool("qyrn_patch_channel"), true);

  // The resource switch lives in memory only: it survives a restart, and writes nothing.
  const std::vector<std::string> keys = preferences->keys();
  const bool local = developer_ops::localResources();
  go("app://drawer/dev");
  before = root();
  tapRow("localResourcesRow");
  ASSERT_TRUE(restartedFrom(before));
  EXPECT_EQ(developer_ops::localResources(), !local);
  EXPECT_EQ(preferences->keys(), keys);

  go("app://drawer/dev");
  EXPECT_EQ(row("serverRow")->value(), QString::fromUtf8("测试服"));
  EXPECT_EQ(row("patchChannelRow")->value(), "Staging");
  EXPECT_EQ(row("localResourcesRow")->value(),
            local ? QString::fromUtf8("远程资源") : QString::fromUtf8("本地资源"));
  developer_ops::toggleLocalResources();
  settle();
}

TEST_F(DeveloperPage, LogUploadNoticeOnlyAfterSuccess) {
  startDrawer();
  Dizezo::devMode = true;
  go("app://drawer/dev");
  standIn->script({{"path", "/fileUpload"}, {"status", 500}, {"times", 1}});
  tapRow("sendLogsRow");
  ASSERT_TRUE(waitUntil([&] { return !ui->notices.empty(); }));
  EXPECT_TRUE(noticeTitled("日志发送失败"));
  EXPECT_FALSE(noticeTitled("日志发送完毕！"));
  ui->notices.clear();
  tapRow("sendLogsRow");
  ASSERT_TRUE(waitUntil([&] { return noticeTitled("日志发送完毕！"); }));
  EXPECT_EQ(ui->notices.size(), 1u);
}

TEST_F(DeveloperPage, AdminImportIsTheServicesToAuthorise) {
  options.admins = {"hunter@example.com"};
  startDrawer();
  Dizezo::devMode = true;
  signInAs("fixture-outside-user");
  go("app://drawer/dev");
  tapRow("adminImportRow");
  ASSERT_TRUE(waitUntil([&] { return !ui->notices.empty(); }));
  EXPECT_EQ(ui->notices.front().title, "Server Response Error [403]");
  EXPECT_FALSE(noticeTitled("成功"));
  // Not critical: the refusal does not sign anyone out.
  EXPECT_TRUE(Dizezo::isLogin());

  ui->notices.clear();
  signInAs("fixture-email-user");
  tapRow("adminImportRow");
  ASSERT_TRUE(waitUntil([&] { return !ui->notices.empty(); }));
  EXPECT_EQ(ui->notices.front().title, QString::fromUtf8("成功"));
  EXPECT_EQ(ui->notices.front().message, "11");
  bool sent = false;
  for (const auto& r : standIn->requests()) {
    if (r["path"] == "/user/adminImport")
      sent = nlohmann::json::parse(r["body"].get<std::string>()) ==
             nlohmann::json{{"startID", 1}, {"endID", 1000}};
  }
  EXPECT_TRUE(sent);
}

TEST_F(DeveloperPage, ClearingSettingsAndTheDebugMode) {
  startDrawer(false);
  Dizezo::devMode = true;
  go("app://drawer/dev");
  int refreshes = 0;
  FlowSubscription sub = GlobalState::instance().refreshAll.controller().listen([&] { ++refreshes; });
  tapRow("debugModeRow");
  EXPECT_EQ(preferences->getBool("app_debug_mode"), true);
  EXPECT_TRUE(Init::debugMode());
  ASSERT_TRUE(waitUntil([&] { return refreshes > 0; }));
  ASSERT_TRUE(waitUntil([&] { return row("debugModeRow")->value() == QString::fromUtf8("开"); }));
  tapRow("debugModeRow");
  EXPECT_EQ(preferences->getBool("app_debug_mode"), false);

  // A remembered account and a sign-in: all of it goes, preferences and secrets.
  Dizezo::rememberAccount = true;
  Dizezo::accountInfo = {"hunter@example.com"};
  Dizezo::accessToken = "secret-token";
  Dizezo::ptid = 9;
  Dizezo::credentials().write(Dizezo::passwordKey("hunter@example.com"), "Hunter2024", [](bool) {});
  Dizezo::savePrefs();
  settle();
  ASSERT_FALSE(preferences->keys().empty());
  tapRow("clearSettingsRow");
  EXPECT_TRUE(preferences->keys().empty());
  std::optional<std::string> token = "x", password = "x";
  Dizezo::credentials().read(Dizezo::kTokenKey, [&](std::optional<std::string> s) { token = s; });
  Dizezo::credentials().read(Dizezo::passwordKey("hunter@example.com"),
                             [&](std::optional<std::string> s) { password = s; });
  settle();
  EXPECT_EQ(token, std::nullopt);
  EXPECT_EQ(password, std::nullopt);
  EXPECT_TRUE(noticeTitled("本地缓存已清理！"));
  Dizezo::rememberAccount = false;
  Dizezo::accountInfo.clear();
}

}  // namespace
