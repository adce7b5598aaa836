// The running program for the editor pages' tests (offscreen, the installed default data set, a
// stand-in service of the test's own): sign-in there, the sub-page stack the editors open in,
// taps that let the page settle, the toasts shown and the request bodies the stand-in received.
// Each test registers the views it needs, then calls startProgram.
#pragma once

#include <QtWidgets/QLabel>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/program/program_services.h"
#include "base/sdk/core/manual_scheduler.h"
#include "base/sdk/service/dizezo.h"
#include "base/sdk/service/tav_requests.h"
#include "domain/gamedata/asset_image_ref.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/user_data.h"
#include "domain/gamedata/user_services.h"
#include "support/standin_process.h"
#include "ui/dialogs/dialog_fixture.h"
#include "ui/dialogs/shared_dialog_confirmation.h"
#include "ui/kit/kit_account.h"
#include "ui/kit/kit_seams.h"
#include "ui/shell/init.h"
#include "ui/shell/kit_shell_seams.h"
#include "ui/shell/nav.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/page_navigator_controller.h"
#include "ui/shell/toast_layer.h"

class EditorFixture : public DialogFixture {
 protected:
  using Json = nlohmann::ordered_json;

  class RecordingAccount : public KitAccount {
   public:
    int shown = 0;
    void showLogin(QWidget*) override { ++shown; }
  };

  void SetUp() override {
    DialogFixture::SetUp();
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
    // Pages leave their stack through the kit's seam, as in the program.
    installKitShellSeams();
    account = std::make_shared<RecordingAccount>();
    KitAccount::install(account);
  }

  void TearDown() override {
    KitAccount::install(nullptr);
    KitGameData::install(nullptr);
    KitLocal::install(nullptr);
    GameColorResolver::install(nullptr);
    DialogFixture::TearDown();
    UserServices::setScheduler(nullptr);
    standIn.reset();
  }

  // Starts the program; the debounced saves run on a clock the test moves.
  void startProgram(QSize size = {1280, 800}) {
    start(size);
    scheduler = std::make_shared<ManualScheduler>();
    UserServices::setScheduler(scheduler);
  }

  std::shared_ptr<UserData> userData() const { return UserData::current(); }

  // A fresh account at the stand-in, signed in, its (empty) data synced.
  void signIn() {
    static int counter = 0;
    const std::string email = "editor" + std::to_string(++counter) + "@example.com";
    const auto call = [](const std::string& path, Json body) {
      QFuture<ResponseData> reply = tav_requests::apiRequest(path, false, std::move(body));
      EXPECT_TRUE(QTest::qWaitFor([&] { return reply.isFinished(); }, 20000)) << path;
      return reply.result();
    };
    ASSERT_TRUE(
        call("/registerEmail", {{"email", email}, {"pass", "pw-1"}, {"langCode", "en"}, {"nickname", "N"}})
            .ok());
    ASSERT_TRUE(call("/login", {{"channel", 1}, {"data", email}, {"pass", "pw-1"}}).ok());
    ASSERT_TRUE(Dizezo::isLogin());
    ASSERT_TRUE(QTest::qWaitFor([] { return !Init::globalWaiting().value; }, 20000));
    settle();
  }

  PageNavigator* subStack() const { return root()->registry()->getNavigator("sub"); }
  // The page of that class on top of the sub-page stack, or null.
  template <class Page>
  Page* shownPage() const {
    PageNavigator* stack = subStack();
    if (!stack || !stack->currentPage()) return nullptr;
    QWidget* view = stack->viewOf(*stack->currentPage());
    return view ? view->findChild<Page*>() : nullptr;
  }
  // Opens the address and waits for its page to have slid in (a stack in motion takes no back).
  template <class Page>
  Page* openPage(const std::string& url) {
    Nav::navigate(url);
    (void)QTest::qWaitFor([&] {
      PageNavigator* stack = subStack();
      return stack && stack->currentPage() && stack->currentPage()->url == url && shownPage<Page>() &&
             !stack->animating();
    });
    settle();
    return shownPage<Page>();
  }
  template <class T = QWidget>
  static T* in(QWidget* page, const QString& name) {
    return page ? page->findChild<T*>(name) : nullptr;
  }
  // Taps the view and lets the page settle.
  void press(QWidget* view) {
    ASSERT_NE(view, nullptr);
    tap(view);
    settle();
  }
  SharedDialogConfirmation* question() const {
    return topDialog() ? qobject_cast<SharedDialogConfirmation*>(topDialog()->view()) : nullptr;
  }
  std::vector<QString> toasts() const {
    std::vector<QString> out;
    for (ToastBanner* banner : ToastLayer::banners(window)) {
      if (auto* label = banner->findChild<QLabel*>("toastText")) out.push_back(label->text());
    }
    return out;
  }
  // A toast starts with `start` and holds `part`.
  bool toastSays(const QString& start, const QString& part) const {
    const auto all = toasts();
    return std::any_of(all.begin(), all.end(),
                       [&](const QString& t) { return t.startsWith(start) && t.contains(part); });
  }
  // A save to a path that fails: what the stand-in does, whether the sign-in survives it, and what
  // the one notice about it names.
  struct SaveFailure {
    const char* what;
    Json rule;
    bool signedIn;
    QString reason;
  };
  // Every way a save to `path` fails; only a refused sign-in (401) signs out. The network layer
  // sends a request again once when its connection closes: every attempt fails here.
  static std::vector<SaveFailure> saveFailures(const std::string& path) {
    const auto tr = [](const char* key, const char* def) {
      return QString::fromStdString(Local::tr(key, {.def = def}));
    };
    return {
        {"no reply", {{"path", path}, {"close", true}}, true,
         tr("loc_common_network_connection_failed", "无法连接网络")},
        {"server error", {{"path", path}, {"status", 500}, {"body", R"({"message":"boom"})"}}, true, "[500]"},
        {"bad gateway", {{"path", path}, {"status", 502}, {"body", "gateway"}}, true, "[502]"},
        {"refused", {{"path", path}, {"status", 401}, {"body", R"({"message":"expired"})"}}, false, "[401]"},
        {"account full", {{"path", path}, {"status", 413}, {"body", R"({"message":"full"})"}}, true,
         tr("loc_qyrn_save_account_full", "账号的保存空间已满，删除一些配装或护石即可腾出空间")},
    };
  }
  // One notice names the failure, in the interface language: the request layer's, or for a full
  // account, which the request layer leaves to the editor, the editor's toast (starting with
  // `failed`); never both.
  void expectSaidOnce(const SaveFailure& failure, const QString& failed) {
    if (failure.rule.value("status", 0) == 413) {
      EXPECT_TRUE(ui->notices.empty());
      EXPECT_TRUE(toastSays(failed, failure.reason))
          << (toasts().empty() ? std::string("no toast") : toasts().back().toStdString());
    } else {
      ASSERT_EQ(ui->notices.size(), 1u);
      EXPECT_TRUE(ui->notices[0].title.contains(failure.reason)) << ui->notices[0].title.toStdString();
      EXPECT_TRUE(toasts().empty()) << toasts().front().toStdString();
    }
  }
  // A request to the application host as another device of the signed-in account sends it (its
  // own view of the account's data), waited for.
  ResponseData otherDevice(const std::string& path, Json body) {
    std::optional<ResponseData> reply;
    Dizezo::request(
        path, [&](ResponseData rd) { reply = std::move(rd); }, std::move(body));
    EXPECT_TRUE(QTest::qWaitFor([&] { return reply.has_value(); }, 20000)) << path;
    return reply.value_or(ResponseData{});
  }
  // The request bodies the stand-in received on `path`.
  std::vector<Json> sent(const std::string& path) {
    std::vector<Json> out;
    for (const auto& r : standIn->requests()) {
      if (r["path"] == path) out.push_back(Json::parse(r["body"].get<std::string>()));
    }
    return out;
  }

  std::unique_ptr<StandInProcess> standIn;
  std::shared_ptr<RecordingAccount> account;
  std::shared_ptr<ManualScheduler> scheduler;
};
