// The event-quest page over the real web view (Qt WebEngine, the program's default build), under the
// offscreen platform: it loads the stand-in's schedule and the page's own window.open gets no
// window; and where the engine cannot start, the tab shows its install hint instead of ending the
// process as Chromium would.
//
// The engine's environment: as root (CI) Chromium runs only without its sandbox, so these tests
// turn it off for themselves (QTWEBENGINE_DISABLE_SANDBOX=1); offscreen there is no GPU, so
// Chromium is told not to look for one (--disable-gpu). Both are set only when not set already.
#include <gtest/gtest.h>

#include <QtWebEngineWidgets/QWebEngineView>
#include <QtWidgets/QApplication>

#include <unistd.h>

#include "features/pages/home/webview/client_webview_windows.h"
#include "features/pages/home/webview/webengine/webengine_backend.h"
#include "features/pages/home/webview/webview_platform.h"
#include "features/pages/home/webview/webview_session.h"
#include "support/qt_app.h"
#include "support/standin_process.h"
#include "ui/kit/theme_colors.h"

namespace {

// The engine's environment, then the application and the program's web view.
void startPlatform() {
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
  prepareWebViewPlatform();
  testApp<QApplication>();
  installWebViewPlatform();
  SharedColor::assignDefaults();
}

// Sets an environment variable for one scope, then puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const QByteArray& value)
      : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
    if (value.isNull()) {
      qunsetenv(name);
    } else {
      qputenv(name, value);
    }
  }
  ~ScopedEnv() {
    if (had_) {
      qputenv(name_, old_);
    } else {
      qunsetenv(name_);
    }
  }

 private:
  const char* name_;
  QByteArray old_;
  bool had_;
};

TEST(EventQuestWebEngine, LoadsTheStandInPageAndItsPopupGetsNoWindow) {
  startPlatform();
  ASSERT_EQ(WebEngineBackend::startProblem(), std::nullopt)
      << WebEngineBackend::startProblem()->toStdString();
  StandInProcess standIn;
  ASSERT_TRUE(standIn.running()) << standIn.error();
  const int windowsBefore = static_cast<int>(QApplication::topLevelWidgets().size());

  // The probe page tries window.open on load and writes what it got into its title.
  const QString url = QString::fromStdString(standIn.appHost()) + "/event-quests?probe=popup";
  {
    ClientWebviewWindows page(url);
    page.resize(800, 600);
    page.show();
    QWebEngineView* view = nullptr;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (view = qobject_cast<QWebEngineView*>(page.webView())); }, 30000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->title().startsWith("popup:"); }, 30000))
        << view->title().toStdString();
    EXPECT_EQ(view->title(), "popup:blocked");
    EXPECT_FALSE(page.hint()->isVisible());
    EXPECT_EQ(WebViewSession::currentUrl, url);
    EXPECT_EQ(static_cast<int>(QApplication::topLevelWidgets().size()), windowsBefore + 1);  // the page alone
  }
  EXPECT_EQ(WebViewSession::controller(), nullptr);
  bool served = false;
  for (const auto& request : standIn.requests()) served = served || request["path"] == "/event-quests";
  EXPECT_TRUE(served);
}

// Each way the engine cannot start here: it is not started (Chromium would end the process), and
// the tab keeps its install hint.
TEST(EventQuestWebEngine, AnEngineThatCannotStartLeavesTheInstallHint) {
  startPlatform();
  struct Case {
    const char* what;
    const char* variable;
    QByteArray value;
    bool rootOnly;
  };
  const Case cases[] = {
      {"helper program missing", "QTWEBENGINEPROCESS_PATH", "/nonexistent/QtWebEngineProcess", false},
      {"resources missing", "QTWEBENGINE_RESOURCES_PATH", "/nonexistent", false},
      {"root with the sandbox on", "QTWEBENGINE_DISABLE_SANDBOX", QByteArray(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.rootOnly && geteuid() != 0) continue;
    ScopedEnv env(c.variable, c.value);
    ScopedEnv flags("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    ASSERT_NE(WebEngineBackend::startProblem(), std::nullopt);
    ClientWebviewWindows page("http://127.0.0.1:1/event-quests");
    page.resize(800, 600);
    page.show();
    QTest::qWait(200);
    EXPECT_EQ(WebViewSession::controller(), nullptr);
    EXPECT_EQ(page.webView(), nullptr);
    EXPECT_TRUE(page.hint()->isVisible());
  }
  EXPECT_EQ(WebEngineBackend::startProblem(), std::nullopt);
}

}  // namespace
