// The main drawer in the running shell, through app:// navigation, against a stand-in of its own:
// the real drawer and its width, the account header, the red placeholder, the update check's
// states and toasts, the client download, the restart and the feedback mail.
#include <QtWidgets/QLabel>

#include "base/sdk/core/credential_store.h"
#include "build_settings.h"
#include "domain/pages/drawer/update_rows.h"
#include "drawer_fixture.h"
#include "features/pages/drawer/page_drawer_root.h"
#include "ui/kit/outlined_text.h"
#include "ui/shell/red_placeholder.h"

namespace {

class Drawer : public DrawerFixture {
 protected:
  PageDrawerRoot* menu() const { return shown<PageDrawerRoot>(); }
  QString dataRowTitle() const {
    SettingItem* item = row("dataVersionRow");
    return item ? item->title() : QString();
  }
  bool waitForToast(const QString& text) {
    return waitUntil([&] {
      const auto t = toastTexts();
      return std::find(t.begin(), t.end(), text) != t.end();
    });
  }
};

TEST_F(Drawer, OpensTheRealDrawerAtItsWidth) {
  startDrawer(false, {400, 600});
  go("app://drawer/");
  ASSERT_NE(menu(), nullptr);
  DrawerEntry* entry = scaffold()->drawer();
  ASSERT_NE(entry, nullptr);
  ASSERT_NE(qobject_cast<MainDrawer*>(entry->view()), nullptr);
  ASSERT_TRUE(waitUntil([&] { return entry->panel()->x() == 0; }));
  // 0.9 × 400 = 360 is capped at 300; a narrower window gets 0.9 of its width.
  EXPECT_EQ(entry->panel()->width(), 300);
  EXPECT_EQ(MainDrawer::widthFor(400), 300);
  EXPECT_EQ(MainDrawer::widthFor(200), 180);
  EXPECT_EQ(MainDrawer::widthFor(1280), 300);

  // Every route builds its page; an unknown path shows the red placeholder.
  for (const char* path : {"/settings", "/about", "/special_thanks", "/nothing/here?x=1"}) {
    SCOPED_TRACE(path);
    go(std::string("app://drawer") + path);
    ASSERT_NE(shownPage(), nullptr);
    EXPECT_EQ(dynamic_cast<RedPlaceholder*>(shownPage()) != nullptr,
              std::string(path) == "/nothing/here?x=1");
  }

  // The menu's back action closes the drawer.
  go("app://drawer/");
  escape();
  settle();
  EXPECT_FALSE(scaffold()->isDrawerOpen());
}

TEST_F(Drawer, AccountHeaderFollowsTheSignIn) {
  startDrawer(false);
  // Signed in, the account record not fetched yet: the name line stays "未登录", the id shows.
  Dizezo::accessToken = "t";
  Dizezo::ptid = 7;
  go("app://drawer/");
  auto* name = menu()->findChild<OutlinedText*>("accountName");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->text(), QString::fromUtf8("未登录"));
  auto* id = menu()->findChild<QLabel*>("accountId");
  ASSERT_NE(id, nullptr);
  EXPECT_EQ(id->text(), "UID 7");
  EXPECT_EQ(row("accountStatus")->value(), QString::fromUtf8("已登录"));

  // With the record, the nickname; a refresh-all reads it.
  UserBaseInfo info;
  info.nickName = "Hunter";
  Dizezo::userInfo = info;
  GlobalState::instance().refreshAll.rebuild();
  ASSERT_TRUE(waitUntil([&] { return menu()->findChild<OutlinedText*>("accountName") == nullptr; }));

  // Signed out: no id line, "未登录", and the status row opens the account dialog.
  Dizezo::logoutAccount();
  settle();
  go("app://drawer/");
  EXPECT_EQ(menu()->findChild<QLabel*>("accountId"), nullptr);
  EXPECT_EQ(row("accountStatus")->value(), QString::fromUtf8("未登录"));
  std::vector<bool> opened;
  Dizezo::loginDialog = [&](QWidget*, bool signedIn) {
    opened.push_back(signedIn);
    return QtFuture::makeReadyFuture(DialogResult(DialogAction::cancel));
  };
  tapRow("accountStatus");
  EXPECT_EQ(opened, std::vector<bool>{false});
  // Neither signed out nor a developer build: no developer row.
  EXPECT_EQ(row("developerRow"), nullptr);
}

TEST_F(Drawer, UpdateCheckGoesFromCheckingThroughTheDownloadToRestart) {
  serve({{"a.bd", "first"}, {"b.bd", "second"}, {"c.bd", "third"}}, 5);
  startDrawer();
  go("app://drawer/");
  // Every report of the download, as the data row then reads.
  std::vector<std::string> seen;
  service->afterHook = [&] {
    const UpdateRowState r = dataVersionRow(PageDrawerRoot::currentFlags(), PageDrawerRoot::currentNumbers());
    seen.push_back(r.value + " " + (r.suffix ? PrintfFormat::format(r.suffix->def, r.suffix->args) : ""));
  };
  const int fetches = service->fetches, downloads = service->downloads;
  tapRow("dataVersionRow");
  // Checking: both rows show the spinner and ignore taps.
  EXPECT_TRUE(Notify::checkingUpdate);
  ASSERT_TRUE(waitUntil([&] { return dataRowTitle().endsWith(QString::fromUtf8("[检查中]")); }));
  tapRow("clientVersionRow");
  tapRow("dataVersionRow");
  ASSERT_TRUE(waitUntil([&] { return Notify::restartNeeded; }, 20000));
  EXPECT_EQ(service->fetches, fetches + 1);
  EXPECT_EQ(service->downloads, downloads + 1);
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen.front(), "12.3 ( 12.5 ) [下载中 0/3]");
  EXPECT_NE(std::find(seen.begin(), seen.end(), "12.3 ( 12.5 ) [下载中 3/3]"), seen.end());
  EXPECT_EQ(seen.back(), "12.3 (12.5) [需重启]");
  ASSERT_TRUE(waitUntil([&] { return dataRowTitle().endsWith(QString::fromUtf8("[需重启]")); }));
  EXPECT_EQ(dataRowTitle(), QString::fromUtf8("数据版本 [需重启]"));
  EXPECT_EQ(row("dataVersionRow")->value(), "12.3 (12.5)");
  EXPECT_NE(row("dataVersionRow")->badge(), nullptr);
  EXPECT_TRUE(toastTexts().empty());

  // The restart: loading first, then a new view tree whose start-up clears it again (its own
  // background check is not what this test looks at).
  service->afterHook = nullptr;
  service->live = false;
  AppRoot* before = root();
  std::vector<bool> loading;
  FlowSubscription sub = GlobalState::instance().loading.controller().listen(
      [&] { loading.push_back(GlobalState::instance().loading.value); });
  tapRow("dataVersionRow");
  ASSERT_TRUE(
      waitUntil([&] { return root() && root() != before && !GlobalState::instance().loading.value; }));
  ASSERT_FALSE(loading.empty());
  EXPECT_TRUE(loading.front());
}

TEST_F(Drawer, UpdateCheckToasts) {
  // The service out of reach: the network failure, never "the newest version".
  startDrawer(false);
  go("app://drawer/");
  const int downloads = service->downloads;
  tapRow("clientVersionRow");
  ASSERT_TRUE(waitForToast(QString::fromUtf8("无法连接网络")));
  EXPECT_FALSE(Notify::checkingUpdate);
  EXPECT_EQ(ui->toasts.size(), 1u);
  EXPECT_EQ(service->downloads, downloads);
}

TEST_F(Drawer, NothingNewShowsTheBlueToast) {
  serve({{"a.bd", "first"}}, 3);
  startDrawer();
  go("app://drawer/");
  const int downloads = service->downloads;
  tapRow("dataVersionRow");
  ASSERT_TRUE(waitForToast(QString::fromUtf8("当前是最新版的喵!")));
  EXPECT_EQ(ui->toasts.back().color, QColor::fromRgba(0xFF448AFF));
  EXPECT_EQ(service->downloads, downloads);
}

TEST_F(Drawer, AClientUpdateOpensTheDownloadAddress) {
  serve({{"a.bd", "first"}}, 3, "99.0.0");
  startDrawer();
  go("app://drawer/");
  tapRow("clientVersionRow");
  ASSERT_TRUE(waitUntil([] { return Notify::clientUpdateAvailable && !Notify::checkingUpdate; }));
  ASSERT_TRUE(
      waitUntil([&] { return row("clientVersionRow")->title().endsWith(QString::fromUtf8("[可更新]")); }));
  EXPECT_NE(row("clientVersionRow")->badge(), nullptr);
  EXPECT_TRUE(row("clientVersionRow")->value().endsWith("(99.0.0)"));
  launcher->launched.clear();
  tapRow("clientVersionRow");
  ASSERT_TRUE(waitUntil([&] { return !launcher->launched.empty(); }));
  EXPECT_EQ(launcher->launched.front().toString().toStdString(), standIn->accountHost() + "/client");
}

TEST_F(Drawer, FeedbackMailAndItsFallbackNotice) {
  startDrawer();
  // Signed in with the account remembered: the logs of that hold none of its secrets.
  Dizezo::rememberAccount = true;
  Dizezo::accountInfo = {"hunter@example.com"};
  Dizezo::credentials().write(Dizezo::passwordKey("hunter@example.com"), "Hunter2024", [](bool) {});
  auto login = Dizezo::loginAccountEmail("hunter@example.com", "Hunter2024");
  ASSERT_TRUE(waitUntil([&] { return login.isFinished(); }, 10000));
  ASSERT_TRUE(Dizezo::isLogin());
  go("app://drawer/");
  tapRow("feedbackRow");
  ASSERT_TRUE(waitUntil([&] { return !composer->drafts.empty(); }));
  const MailDraft& mail = composer->drafts.front();
  EXPECT_EQ(mail.subject, "[Ollaro] 猎人大大有话要说！");
  EXPECT_TRUE(mail.body.starts_with("猎人大大的问题：\n\n\n希望得到的改进："));
  EXPECT_NE(mail.body.find("[" + Dizezo::config.clientVersion + ", 3, , ]"), std::string::npos);
  ASSERT_EQ(mail.attachments.size(), 1u);
  const std::string& logs = composer->attached.front();
  EXPECT_NE(logs.find("==== LOGGING"), std::string::npos);
  EXPECT_EQ(logs.find("Hunter2024"), std::string::npos);
  EXPECT_EQ(logs.find(Dizezo::accessToken), std::string::npos);
  EXPECT_EQ(logs.find(Dizezo::config.appKey), std::string::npos);
  EXPECT_TRUE(ui->notices.empty());

  // No mail program: the notice names the mailbox.
  composer->error = "no mail program";
  tapRow("feedbackRow");
  ASSERT_TRUE(waitUntil([&] { return !ui->notices.empty(); }));
  EXPECT_EQ(ui->notices.front().title, QString::fromUtf8("无法启动邮件客户端!"));
  EXPECT_TRUE(ui->notices.front().message.contains(
      QString::fromStdString(std::string(build_settings::feedbackMailbox))));
}

}  // namespace
