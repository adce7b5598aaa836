// The event-quest page over Qt WebEngine (built with WITH_WEBENGINE; run under a display server,
// e.g. xvfb-run): it loads the stand-in's schedule, and the page's own window.open gets no window.
#include <gtest/gtest.h>

#include <QtWebEngineWidgets/QWebEngineView>
#include <QtWidgets/QApplication>

#include "features/pages/home/webview/client_webview_windows.h"
#include "features/pages/home/webview/webview_platform.h"
#include "features/pages/home/webview/webview_session.h"
#include "support/qt_app.h"
#include "support/standin_process.h"
#include "ui/kit/theme_colors.h"

namespace {

TEST(EventQuestWebEngine, LoadsTheStandInPageAndItsPopupGetsNoWindow) {
  prepareWebViewPlatform();
  testApp<QApplication>();
  installWebViewPlatform();
  SharedColor::assignDefaults();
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
        processEventsUntil([&] { return (view = qobject_cast<QWebEngineView*>(page.webView())); }, 30000));
    ASSERT_TRUE(processEventsUntil([&] { return view->title().startsWith("popup:"); }, 30000))
        << view->title().toStdString();
    EXPECT_EQ(view->title(), "popup:blocked");
    EXPECT_EQ(WebViewSession::currentUrl, url);
    EXPECT_EQ(static_cast<int>(QApplication::topLevelWidgets().size()), windowsBefore + 1);  // the page alone
  }
  EXPECT_EQ(WebViewSession::controller(), nullptr);
  bool served = false;
  for (const auto& request : standIn.requests()) served = served || request["path"] == "/event-quests";
  EXPECT_TRUE(served);
}

}  // namespace
