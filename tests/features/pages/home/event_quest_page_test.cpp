// The event-quest page over a fake web view: the start's order of platform calls, the hint
// without a web view, reloads that meet an initialisation, a changed address, the error and
// permission dialogs, and the release at the end.
#include <QtWidgets/QLabel>

#include <build_settings.h>

#include "fake_webview.h"
#include "features/pages/home/webview/client_webview_windows.h"
#include "features/pages/home/webview/thin_progress_bar.h"
#include "features/pages/home/webview/webview_session.h"
#include "ui/dialogs/dialog_fixture.h"
#include "ui/dialogs/main_style_dialog.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/html_text_view.h"

namespace {

const QString kUrl = QStringLiteral("http://127.0.0.1:47801/event-quests");

class EventQuestPage : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    WebViewSession::resetForTests();
    backend = std::make_shared<FakeWebViewBackend>();
    WebViewBackend::install(backend);
    launcher = std::make_shared<RecordingLauncher>();
    UrlLauncher::install(launcher);
  }
  void TearDown() override {
    page.reset();
    settle();
    WebViewBackend::install(nullptr);
    UrlLauncher::install(nullptr);
    WebViewSession::resetForTests();
    DialogFixture::TearDown();
  }

  ClientWebviewWindows* open(const QString& url = kUrl) {
    page = std::make_unique<ClientWebviewWindows>(url);
    page->resize(800, 600);
    page->show();
    return page.get();
  }
  FakeWebViewController& controller() { return *backend->made.back(); }
  MainStyleDialog* topFrame() {
    return topDialog() ? qobject_cast<MainStyleDialog*>(topDialog()->view()) : nullptr;
  }
  static QString messageOf(QWidget* dialog) {
    auto* label = dialog->findChild<QLabel*>("webviewDialogMessage");
    return label ? label->text() : QString();
  }

  std::shared_ptr<FakeWebViewBackend> backend;
  std::shared_ptr<RecordingLauncher> launcher;
  std::unique_ptr<ClientWebviewWindows> page;
};

TEST_F(EventQuestPage, StartsInOrderThenShowsThePage) {
  ClientWebviewWindows* view = open();
  EXPECT_TRUE(view->hint()->isVisible());
  EXPECT_EQ(view->webView(), nullptr);
  settle();
  EXPECT_EQ(backend->calls, (std::vector<std::string>{"version", "create", "init", "background:0",
                                                      "popups:deny", "load:" + kUrl.toStdString()}));
  EXPECT_EQ(WebViewSession::controller(), backend->made.back());
  EXPECT_EQ(WebViewSession::currentUrl, kUrl);
  ASSERT_NE(view->webView(), nullptr);
  EXPECT_TRUE(view->webView()->isVisible());
  EXPECT_FALSE(view->hint()->isVisible());
  // The loading line shows while the page loads and goes when the navigation is done.
  EXPECT_TRUE(view->progress()->isVisible());
  Q_EMIT controller().loadingStateChanged(WebViewLoadingState::navigationCompleted);
  EXPECT_FALSE(view->progress()->isVisible());
}

// The hint says what it offers; a tap opens that: the engine's download page when the program
// has a web view that cannot start, the schedule in the browser when it was built without one.
TEST_F(EventQuestPage, WithoutAWorkingWebViewTheHintOffersTheInstallOrTheBrowser) {
  struct Case {
    const char* what;
    bool built;
    QString says;
    QString opens;
  };
  const Case cases[] = {
      {"engine cannot start", true, QString::fromUtf8("安装后请重启APP"),
       QString::fromUtf8(build_settings::webViewRuntimeDownloadUrl.data(),
                         static_cast<qsizetype>(build_settings::webViewRuntimeDownloadUrl.size()))},
      {"built without", false, QString::fromUtf8("请点击此处在浏览器中查看活动任务"), kUrl},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    launcher->launched.clear();
    backend->calls.clear();
    if (c.built) {
      backend->version.reset();
      WebViewBackend::install(backend);
    } else {
      WebViewBackend::install(nullptr);
    }
    ClientWebviewWindows* view = open();
    settle();
    EXPECT_EQ(backend->calls, c.built ? std::vector<std::string>{"version"} : std::vector<std::string>{});
    EXPECT_EQ(WebViewSession::controller(), nullptr);
    EXPECT_TRUE(view->hint()->isVisible());
    auto* hint = view->findChild<TapArea*>("webviewHint");
    ASSERT_NE(hint, nullptr);
    auto* text = hint->findChild<HtmlTextView*>();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->plainText().contains(c.says)) << text->plainText().toStdString();
    tap(hint);
    ASSERT_EQ(launcher->launched.size(), 1u);
    EXPECT_EQ(launcher->launched[0].toString(), c.opens);
    // A reload without a controller does nothing.
    ClientWebviewWindows::reload(kUrl);
    settle();
    EXPECT_EQ(backend->calls.size(), c.built ? 1u : 0u);
  }
}

TEST_F(EventQuestPage, AReloadWaitsForTheInitialisationUnderWay) {
  backend->prepare = [](FakeWebViewController& c) { c.holdInit = true; };
  int refreshes = 0;
  FlowSubscription counting = WebViewSession::refresher().controller().listen([&] { ++refreshes; });
  open();
  settle();
  ClientWebviewWindows::reload(kUrl);
  ClientWebviewWindows::reload(kUrl);
  settle();
  EXPECT_EQ(backend->count("init"), 1);
  EXPECT_EQ(backend->count("load"), 0);
  controller().finishInit();
  settle();
  EXPECT_EQ(backend->count("init"), 1);
  // The start's load and the two reloads, each reload followed by a refresh of the view.
  EXPECT_EQ(backend->count("load:" + kUrl.toStdString()), 3);
  EXPECT_EQ(refreshes, 2);
  ClientWebviewWindows::reload(kUrl);  // initialised: at once
  settle();
  EXPECT_EQ(backend->count("init"), 1);
  EXPECT_EQ(backend->count("load"), 4);
}

TEST_F(EventQuestPage, ANewAddressLoadsTheSameDoesNothing) {
  ClientWebviewWindows* view = open();
  settle();
  const int loads = backend->count("load");
  view->setUrl(kUrl);
  settle();
  EXPECT_EQ(backend->count("load"), loads);
  const QString other = QStringLiteral("https://www.example.com/events");
  view->setUrl(other);
  settle();
  EXPECT_EQ(backend->calls.back(), "load:" + other.toStdString());
  EXPECT_EQ(WebViewSession::currentUrl, other);
  // Only web addresses are loaded.
  view->setUrl(QStringLiteral("file:///etc/passwd"));
  view->setUrl(QStringLiteral("javascript:alert(1)"));
  settle();
  EXPECT_EQ(backend->calls.back(), "load:" + other.toStdString());
}

TEST_F(EventQuestPage, APlatformErrorOpensTheErrorDialogAfterAFrame) {
  start();
  bool dialogAtFailure = true;
  backend->prepare = [&](FakeWebViewController& c) {
    c.failures["background"] = WebViewError{"E_FAIL", "broken"};
    c.afterFailure = [&] { dialogAtFailure = topDialog() != nullptr; };
  };
  ClientWebviewWindows* view = open();
  settle();
  EXPECT_FALSE(dialogAtFailure);
  MainStyleDialog* dialog = topFrame();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->objectName(), "webviewErrorDialog");
  EXPECT_EQ(messageOf(dialog), "Code: E_FAIL\nMessage: broken");
  ASSERT_NE(dialog->okButton(), nullptr);
  EXPECT_EQ(dialog->okButton()->text(), "Continue");
  EXPECT_EQ(dialog->cancelButton(), nullptr);
  // The chain stopped: no pop-up policy, no load, still the hint.
  EXPECT_EQ(backend->count("popups"), 0);
  EXPECT_EQ(backend->count("load"), 0);
  EXPECT_EQ(view->webView(), nullptr);
  dialog->okButton()->click();
  settle();
  EXPECT_EQ(topDialog(), nullptr);
}

TEST_F(EventQuestPage, PermissionRequestsAskTheUser) {
  start();
  open();
  settle();
  const struct {
    const char* name;
    WebViewPermissionKind kind;
    std::function<void(MainStyleDialog*)> answer;
    WebViewPermissionDecision expected;
  } cases[] = {
      {"allow", WebViewPermissionKind::camera, [](MainStyleDialog* d) { d->okButton()->click(); },
       WebViewPermissionDecision::allow},
      {"deny", WebViewPermissionKind::geolocation, [](MainStyleDialog* d) { d->cancelButton()->click(); },
       WebViewPermissionDecision::deny},
      {"outside", WebViewPermissionKind::microphone,
       [this](MainStyleDialog*) {
         tapAt(topDialog()->view(), {2, 2});
       },
       WebViewPermissionDecision::none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<WebViewPermissionDecision> answer;
    controller().askPermission(c.kind, answer);
    settle();
    MainStyleDialog* dialog = topFrame();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), "webviewPermissionDialog");
    EXPECT_EQ(messageOf(dialog), "WebView has requested permission '" + webViewPermissionName(c.kind) + "'");
    EXPECT_EQ(dialog->cancelButton()->text(), "Deny");
    EXPECT_EQ(dialog->okButton()->text(), "Allow");
    EXPECT_FALSE(answer.has_value());
    c.answer(dialog);
    settle();
    EXPECT_EQ(answer, c.expected);
    EXPECT_EQ(topDialog(), nullptr);
  }
}

TEST_F(EventQuestPage, WithoutADialogHostAPermissionIsAnsweredWithNone) {
  open();
  settle();
  std::optional<WebViewPermissionDecision> answer;
  controller().askPermission(WebViewPermissionKind::camera, answer);
  EXPECT_EQ(answer, WebViewPermissionDecision::none);
}

TEST_F(EventQuestPage, TheEndReleasesTheController) {
  open();
  settle();
  std::shared_ptr<FakeWebViewController> made = backend->made.back();
  page.reset();
  EXPECT_TRUE(made->released);
  EXPECT_EQ(WebViewSession::controller(), nullptr);
  const std::size_t calls = backend->calls.size();
  ClientWebviewWindows::reload(kUrl);
  settle();
  EXPECT_EQ(backend->calls.size(), calls);
}

}  // namespace
