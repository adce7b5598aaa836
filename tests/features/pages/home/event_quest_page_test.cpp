// The event-quest page over a fake web view: the start's order of platform calls, the hint
// without a web view, reloads that meet an initialisation, a changed address, the error and
// permission dialogs, and the release at the end.
#include <QtWidgets/QLabel>

#include <build_settings.h>

#include "domain/gamedata/local.h"
#include "domain/gamedata/local_texts.h"
#include "fake_webview.h"
#include "features/pages/home/webview/client_webview_windows.h"
#include "features/pages/home/webview/thin_progress_bar.h"
#include "features/pages/home/webview/webview_dialogs.h"
#include "features/pages/home/webview/webview_navigation.h"
#include "features/pages/home/webview/webview_session.h"
#include "ui/dialogs/dialog_fixture.h"
#include "ui/dialogs/main_style_dialog.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/html_text_view.h"
#include "ui/shell/script_root_widget.h"

namespace {

// The address each page opens with unless a test passes another; the navigation cases below treat
// its scheme, host and port as the site, so changing any of the three changes which of those cases
// follow.
const QString kUrl = QStringLiteral("http://127.0.0.1:47801/event-quests");

class EventQuestPage : public DialogFixture {
 protected:
  // The texts read as their keys and default texts, whatever an earlier test loaded.
  LocalTexts noTexts;
  // The shared web-view session is reset before the fake backend and recording launcher are
  // installed, so each test sees only the platform calls and launches its own page makes.
  void SetUp() override {
    DialogFixture::SetUp();
    WebViewSession::resetForTests();
    backend = std::make_shared<FakeWebViewBackend>();
    WebViewBackend::install(backend);
    launcher = std::make_shared<RecordingLauncher>();
    UrlLauncher::install(launcher);
  }
  // The page is destroyed and the event loop settled before the fakes are uninstalled, so the
  // page's release of its controller still lands on this test's backend; the session is reset last
  // so no controller outlives the test.
  void TearDown() override {
    page.reset();
    settle();
    WebViewBackend::install(nullptr);
    UrlLauncher::install(nullptr);
    WebViewSession::resetForTests();
    DialogFixture::TearDown();
  }

  // Each call replaces the held page, destroying any earlier one; the page is shown at 800 by 600
  // so the visibility checks on its hint, web view and loading line mean something.
  ClientWebviewWindows* open(const QString& url = kUrl) {
    page = std::make_unique<ClientWebviewWindows>(url);
    page->resize(800, 600);
    page->show();
    return page.get();
  }
  // The controller the fake backend made most recently, the one the current page drives; it needs
  // at least one creation, since back() on an empty list is undefined.
  FakeWebViewController& controller() { return *backend->made.back(); }
  // The top dialog's view as a MainStyleDialog, or null when no dialog is open or its view is of
  // another type.
  MainStyleDialog* topFrame() {
    return topDialog() ? qobject_cast<MainStyleDialog*>(topDialog()->view()) : nullptr;
  }
  // Expected texts go through the same Local::tr lookup the page uses, so a test compares against
  // the lookup's result rather than a copied string.
  static QString text(const char* key, const char* defaultText) {
    return QString::fromStdString(Local::tr(key, {.def = defaultText}));
  }
  // With one argument formatted into the default's placeholder, as "E_FAIL" into the error-code
  // text below.
  static QString text(const char* key, const char* defaultText, const QString& argument) {
    return QString::fromStdString(
        Local::tr(key, {.args = FormatArgs{argument.toStdString()}, .def = defaultText}));
  }
  // The toasts shown so far.
  std::size_t toastCount() const {
    // Counted by object name among all the window's descendants, so tests compare the count before
    // and after an action rather than an absolute number.
    return static_cast<std::size_t>(window->findChildren<QWidget*>("toast").size());
  }
  // An empty string when the dialog has no message label, so a missing label fails the comparison
  // instead of dereferencing null.
  static QString messageOf(QWidget* dialog) {
    auto* label = dialog->findChild<QLabel*>("webviewDialogMessage");
    return label ? label->text() : QString();
  }

  // Installed as the WebViewBackend; it records each platform call as a string such as "create" or
  // "load:<url>" and keeps every controller it made in made.
  std::shared_ptr<FakeWebViewBackend> backend;
  std::shared_ptr<RecordingLauncher> launcher;
  std::unique_ptr<ClientWebviewWindows> page;
};

// Before the first settle only the hint shows and no web view exists; the start chain runs on the
// event loop.
TEST_F(EventQuestPage, StartsInOrderThenShowsThePage) {
  ClientWebviewWindows* view = open();
  EXPECT_TRUE(view->hint()->isVisible());
  EXPECT_EQ(view->webView(), nullptr);
  settle();
  EXPECT_EQ(backend->calls, (std::vector<std::string>{"version", "create", "init", "background:0",
                                                      "popups:deny", "load:" + kUrl.toStdString()}));
  // The session holds the very controller the backend made and remembers the loaded address, which
  // is what later reloads and setUrl compare against.
  EXPECT_EQ(WebViewSession::controller(), backend->made.back());
  EXPECT_EQ(WebViewSession::currentUrl, kUrl);
  ASSERT_NE(view->webView(), nullptr);
  EXPECT_TRUE(view->webView()->isVisible());
  EXPECT_FALSE(view->hint()->isVisible());
  // The loading line shows while the page loads and goes when the navigation is done.
  EXPECT_TRUE(view->progress()->isVisible());
  // The fake's signal is emitted directly, with no real load behind it, to reach the end of a
  // navigation.
  Q_EMIT controller().loadingStateChanged(WebViewLoadingState::navigationCompleted);
  EXPECT_FALSE(view->progress()->isVisible());
}

// The hint says what it offers; a tap opens that: the engine's download page when the program
// has a web view that cannot start, the schedule in the browser when it was built without one.
TEST_F(EventQuestPage, WithoutAWorkingWebViewTheHintOffersTheInstallOrTheBrowser) {
  // Each case names the build (with or without a web view), a piece of text the hint must contain,
  // and the address a tap must launch.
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
    // Resetting the fake's version makes the start stop right after its version call; installing
    // null models a program built without a web view, where no platform call is made at all.
    if (c.built) {
      backend->version.reset();
      WebViewBackend::install(backend);
    } else {
      WebViewBackend::install(nullptr);
    }
    ClientWebviewWindows* view = open();
    settle();
    // Either way no controller reaches the session, which is why the reload below has nothing to
    // act on.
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
    // The reload added no call: the count stays at the one version call, or at zero without a
    // backend.
    EXPECT_EQ(backend->calls.size(), c.built ? 1u : 0u);
  }
}

TEST_F(EventQuestPage, AReloadWaitsForTheInitialisationUnderWay) {
  // prepare runs on each controller the backend makes; holdInit leaves init unanswered until
  // finishInit, so the reloads below arrive while initialisation is under way.
  backend->prepare = [](FakeWebViewController& c) { c.holdInit = true; };
  int refreshes = 0;
  // Counts each signal of the session refresher's controller flow; the subscription stays alive to
  // the end of the test.
  FlowSubscription counting = WebViewSession::refresher().controller().listen([&] { ++refreshes; });
  open();
  settle();
  // Two reloads while init is held: neither starts a second init nor loads yet, as the counts
  // after the settle show.
  ClientWebviewWindows::reload(kUrl);
  ClientWebviewWindows::reload(kUrl);
  settle();
  EXPECT_EQ(backend->count("init"), 1);
  EXPECT_EQ(backend->count("load"), 0);
  // Completing init releases the start's load and both waiting reloads in one go, while init stays
  // counted once.
  controller().finishInit();
  settle();
  EXPECT_EQ(backend->count("init"), 1);
  // The start's load and the two reloads, each reload followed by a refresh of the view.
  EXPECT_EQ(backend->count("load:" + kUrl.toStdString()), 3);
  EXPECT_EQ(refreshes, 2);
  ClientWebviewWindows::reload(kUrl);  // initialised: at once
  settle();
  EXPECT_EQ(backend->count("init"), 1);
  // count matches calls by their start, as "popups" matched "popups:deny": the three earlier loads
  // plus this one make 4.
  EXPECT_EQ(backend->count("load"), 4);
}

TEST_F(EventQuestPage, ANewAddressLoadsTheSameDoesNothing) {
  ClientWebviewWindows* view = open();
  settle();
  const int loads = backend->count("load");
  // Setting the address already loaded adds no load.
  view->setUrl(kUrl);
  settle();
  EXPECT_EQ(backend->count("load"), loads);
  const QString other = QStringLiteral("https://www.example.com/events");
  // A different https address is loaded and becomes the session's current one.
  view->setUrl(other);
  settle();
  EXPECT_EQ(backend->calls.back(), "load:" + other.toStdString());
  EXPECT_EQ(WebViewSession::currentUrl, other);
  // Only web addresses are loaded.
  view->setUrl(QStringLiteral("file:///etc/passwd"));
  // Neither this nor the file address reaches the backend: the last call is still the load of
  // `other`.
  view->setUrl(QStringLiteral("javascript:alert(1)"));
  settle();
  EXPECT_EQ(backend->calls.back(), "load:" + other.toStdString());
}

TEST_F(EventQuestPage, APlatformErrorOpensTheErrorDialogAfterAFrame) {
  // The dialog host is started here; the test without it further down shows permissions then get
  // no dialog.
  start();
  bool dialogAtFailure = true;
  // The background call fails, and afterFailure records whether a dialog was already open at the
  // moment the failure was reported.
  backend->prepare = [&](FakeWebViewController& c) {
    c.failures["background"] = WebViewError{"E_FAIL", "broken"};
    c.afterFailure = [&] { dialogAtFailure = topDialog() != nullptr; };
  };
  ClientWebviewWindows* view = open();
  settle();
  // No dialog existed when the failure was reported: the error dialog opens only on a later pass
  // of the event loop.
  EXPECT_FALSE(dialogAtFailure);
  MainStyleDialog* dialog = topFrame();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->objectName(), "webviewErrorDialog");
  EXPECT_EQ(messageOf(dialog), text("loc_qyrn_webview_error_code", "代码：%s", "E_FAIL") + "\n" +
                                   text("loc_qyrn_webview_error_message", "信息：%s", "broken"));
  ASSERT_NE(dialog->okButton(), nullptr);
  EXPECT_EQ(dialog->okButton()->text(), text("loc_qyrn_webview_continue", "继续"));
  // The error dialog has a single continue button and no cancel button.
  EXPECT_EQ(dialog->cancelButton(), nullptr);
  // The chain stopped: no pop-up policy, no load, still the hint.
  EXPECT_EQ(backend->count("popups"), 0);
  EXPECT_EQ(backend->count("load"), 0);
  EXPECT_EQ(view->webView(), nullptr);
  // Continue closes the dialog and leaves nothing on top, while the page keeps its hint.
  dialog->okButton()->click();
  settle();
  EXPECT_EQ(topDialog(), nullptr);
}

TEST_F(EventQuestPage, PermissionRequestsAskTheUser) {
  start();
  open();
  settle();
  // Each case gives the permission asked, how the test answers the dialog, and the decision the
  // fake must receive.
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
         // A tap at (2, 2) of the dialog's view lands outside its panel, which closes the dialog
         // with the decision none rather than deny.
         tapAt(topDialog()->view(), {2, 2});
       },
       WebViewPermissionDecision::none},
      // Return and Space answer the focused button, which is the safe one.
      {"return", WebViewPermissionKind::notifications,
       [this](MainStyleDialog*) {
         pressKey(Qt::Key_Return);
       },
       WebViewPermissionDecision::deny},
      {"space", WebViewPermissionKind::clipboardRead,
       [this](MainStyleDialog*) {
         pressKey(Qt::Key_Space);
       },
       WebViewPermissionDecision::deny},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<WebViewPermissionDecision> answer;
    // The fake writes the page's decision into answer, which stays empty until the dialog is
    // answered.
    controller().askPermission(c.kind, answer);
    settle();
    MainStyleDialog* dialog = topFrame();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), "webviewPermissionDialog");
    EXPECT_EQ(messageOf(dialog), text("loc_qyrn_webview_permission_text", "活动任务页面请求使用：%s",
                                      webview_dialogs::permissionLabel(c.kind)));
    EXPECT_EQ(dialog->cancelButton()->text(), text("loc_qyrn_webview_deny", "拒绝"));
    EXPECT_EQ(dialog->okButton()->text(), text("loc_qyrn_webview_allow", "允许"));
    // Deny holds the focus when the dialog opens, which is why the Return and Space cases expect
    // deny.
    EXPECT_EQ(dialog->window()->focusWidget(), dialog->cancelButton());
    EXPECT_FALSE(answer.has_value());
    c.answer(dialog);
    settle();
    EXPECT_EQ(answer, c.expected);
    EXPECT_EQ(topDialog(), nullptr);
  }
}

// The dialogs' texts come from the tables, and each title fits its panel whole, in a window as
// narrow as 360 too. (Without tables, as here, they are the Chinese defaults.)
TEST_F(EventQuestPage, TheDialogsAreLocalisedAndTheirTitlesFit) {
  start();
  // Checked at a wide width and at 360, the narrowest the titles must fit.
  for (const int width : {1280, 360}) {
    SCOPED_TRACE(width);
    window->resize(width, 700);
    settle();
    struct Case {
      QWidget* dialog;
      const char* titleKey;
      const char* titleDefault;
    };
    // The builders hand the dialog to the caller, which deletes it once its title is checked.
    const Case cases[] = {
        {webview_dialogs::buildPermissionDialog(WebViewPermissionKind::notifications),
         "loc_qyrn_webview_permission_title", "网页请求权限"},
        {webview_dialogs::buildOpenInProgramDialog("app://wiki/list/monsters"),
         "loc_qyrn_webview_open_in_app_title", "打开程序内的页面"},
        {webview_dialogs::buildErrorDialog({"E_FAIL", "broken"}), "loc_qyrn_webview_error_title", "错误"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.titleKey);
      auto* frame = qobject_cast<MainStyleDialog*>(c.dialog);
      ASSERT_NE(frame, nullptr);
      auto* title = frame->findChild<QLabel*>("dialogTitle");
      ASSERT_NE(title, nullptr);
      EXPECT_EQ(title->text(), text(c.titleKey, c.titleDefault));
      // The title's preferred width fits the panel, and the panel fits the window, so the title is
      // not cut at either width.
      EXPECT_LE(title->sizeHint().width(), frame->panel()->width());
      EXPECT_LE(frame->panel()->width(), width);
      delete c.dialog;
    }
  }
}

// Where the page's navigations lead: the site's own pages in the view; another site in the
// browser when the user clicked, nowhere when the page went on its own; the program's own
// addresses after a question; every other scheme nowhere, with a word to the user who clicked.
TEST_F(EventQuestPage, NavigationsStayOnTheSite) {
  start();
  open();
  settle();
  // mainFrame defaults to true, so only the cases that pass false test loads in a sub frame.
  const auto nav = [](const char* url, WebViewNavigationKind kind, bool user, bool mainFrame = true) {
    return WebViewNavigation{QUrl(QString::fromLatin1(url)), kind, mainFrame, user};
  };
  using K = WebViewNavigationKind;
  // follows is what navigate returns, true letting the view go on; asks says whether the
  // open-in-program question shows; toast whether a new toast appears. For example the
  // event-quests address on https differs from the site only in scheme and is refused, while
  // about:blank follows in a sub frame but not in the main frame.
  const struct {
    WebViewNavigation navigation;
    bool follows;
    const char* browser;  // what the browser gets, or null
    bool asks;
    bool toast;
  } cases[] = {
      {nav("http://127.0.0.1:47801/event-quests", K::typed, false), true, nullptr, false, false},
      {nav("http://127.0.0.1:47801/event-quests?week=2", K::linkClicked, true), true, nullptr, false, false},
      {nav("http://127.0.0.1:47801/", K::formSubmitted, false), true, nullptr, false, false},
      // The same host on another port or scheme is another server.
      {nav("https://127.0.0.1/other", K::redirect, false), false, nullptr, false, false},
      {nav("https://127.0.0.1:47801/event-quests", K::redirect, false), false, nullptr, false, false},
      {nav("http://127.0.0.1/event-quests", K::other, false), false, nullptr, false, false},
      {nav("http://127.0.0.1:47800/login", K::formSubmitted, false), false, nullptr, false, false},
      {nav("http://127.0.0.1:47800/login", K::linkClicked, true), false, "http://127.0.0.1:47800/login", false,
       false},
      {nav("https://www.example.com/news", K::linkClicked, true), false, "https://www.example.com/news",
       false, false},
      {nav("https://www.example.com/away", K::linkClicked, false), false, nullptr, false, false},
      {nav("https://www.example.com/away", K::redirect, false), false, nullptr, false, false},
      {nav("http://localhost:47801/event-quests", K::other, false), false, nullptr, false, false},
      {nav("https://ads.example.com/frame", K::other, false, false), true, nullptr, false, false},
      {nav("about:blank", K::other, false, false), true, nullptr, false, false},
      {nav("about:blank", K::other, false), false, nullptr, false, false},
      {nav("ssh://example.com/", K::linkClicked, true), false, nullptr, false, true},
      {nav("ssh://example.com/", K::linkClicked, false), false, nullptr, false, false},
      {nav("mailto:someone@example.com", K::linkClicked, true), false, nullptr, false, true},
      {nav("file:///etc/hostname", K::linkClicked, true), false, nullptr, false, true},
      {nav("ssh://example.com/", K::other, false, false), false, nullptr, false, false},
      {nav("app://wiki/list/monsters", K::linkClicked, false), false, nullptr, false, false},
      {nav("app://wiki/list/monsters", K::linkClicked, true), false, nullptr, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.navigation.url.toString().toStdString());
    launcher->launched.clear();
    const std::size_t toasts = toastCount();
    // The return value decides the view at once; the launch, question and toast appear on the
    // following settle.
    EXPECT_EQ(controller().navigate(c.navigation), c.follows);
    settle();
    if (c.browser) {
      ASSERT_EQ(launcher->launched.size(), 1u);
      EXPECT_EQ(launcher->launched.front().toString(), c.browser);
    } else {
      EXPECT_TRUE(launcher->launched.empty());
    }
    MainStyleDialog* dialog = topFrame();
    EXPECT_EQ(dialog != nullptr, c.asks);
    EXPECT_EQ(toastCount() > toasts, c.toast);
    // Any question is cancelled so the next case starts without a dialog and the main tab stays
    // unchanged.
    if (dialog) {
      EXPECT_EQ(dialog->objectName(), "webviewOpenInProgramDialog");
      EXPECT_EQ(dialog->window()->focusWidget(), dialog->cancelButton());
      dialog->cancelButton()->click();
      settle();
    }
  }
  // Cancelling every question left the program on its first tab.
  EXPECT_EQ(currentMainTab(), 0);
  // Open goes there.
  EXPECT_EQ(controller().navigate(nav("app://wiki/list/monsters", K::linkClicked, true)), false);
  settle();
  ASSERT_NE(topFrame(), nullptr);
  // Confirming the question follows the program address, moving the main tab from 0 to 2.
  topFrame()->okButton()->click();
  settle();
  EXPECT_EQ(currentMainTab(), 2);
}

// A site on https keeps the view on https and on its port; its host's "www." and the hosts under
// it are the site.
TEST(WebViewNavigation, TheSiteIsItsSchemeHostAndPort) {
  const QUrl site(QStringLiteral("https://events.example.com/quests"));
  const struct {
    const char* url;
    bool same;
  } cases[] = {
      {"https://events.example.com/week-2", true},
      {"https://events.example.com:443/week-2", true},
      {"HTTPS://Events.Example.com/", true},
      {"https://www.events.example.com/", true},
      {"https://cdn.events.example.com/app.js", true},
      {"http://events.example.com/week-2", false},
      {"http://events.example.com:443/", false},
      {"https://events.example.com:8443/", false},
      {"https://example.com/", false},
      {"https://events.example.com.evil.test/", false},
      {"ftp://events.example.com/", false},
  };
  // Each address is also decided as a main-frame redirect the user did not start: the site is
  // followed, anything else refused.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const QUrl url(QString::fromLatin1(c.url));
    EXPECT_EQ(webview_navigation::sameSite(url, site), c.same);
    const WebViewNavigation byPage{url, WebViewNavigationKind::redirect, true, false};
    EXPECT_EQ(webview_navigation::decide(byPage, site),
              c.same ? WebViewLinkAction::follow : WebViewLinkAction::refuse);
  }
  // A link the user clicks to the site on http opens in the browser.
  const WebViewNavigation clicked{QUrl(QStringLiteral("http://events.example.com/")),
                                  WebViewNavigationKind::linkClicked, true, true};
  // A user's click to the site's host on http opens in the browser instead of being refused.
  EXPECT_EQ(webview_navigation::decide(clicked, site), WebViewLinkAction::openInBrowser);
}

// Without start() there is no dialog host, so no dialog is shown for the request.
TEST_F(EventQuestPage, WithoutADialogHostAPermissionIsAnsweredWithNone) {
  open();
  settle();
  std::optional<WebViewPermissionDecision> answer;
  controller().askPermission(WebViewPermissionKind::camera, answer);
  // The answer is already written before any settle, so the page decides without waiting on the
  // event loop.
  EXPECT_EQ(answer, WebViewPermissionDecision::none);
}

TEST_F(EventQuestPage, TheEndReleasesTheController) {
  open();
  settle();
  std::shared_ptr<FakeWebViewController> made = backend->made.back();
  // Destroying the page releases its controller at once, with no settle in between, and clears the
  // session's.
  page.reset();
  EXPECT_TRUE(made->released);
  EXPECT_EQ(WebViewSession::controller(), nullptr);
  const std::size_t calls = backend->calls.size();
  // With the controller released, a reload makes no platform call.
  ClientWebviewWindows::reload(kUrl);
  settle();
  EXPECT_EQ(backend->calls.size(), calls);
}

}  // namespace
