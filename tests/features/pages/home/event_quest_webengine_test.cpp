// The event-quest page over the real web view (Qt WebEngine, the program's default build), under the
// offscreen platform: it loads the stand-in's schedule and the page's own window.open gets no
// window; links the user clicks stay on the site or go to the browser, and no scheme reaches a
// program of the desktop; the page cannot leave the site on its own; the engine writes nothing to
// standard error; and where the engine cannot start, the tab shows its install hint instead of
// ending the process as Chromium would.
//
// The engine's environment: as root (CI) Chromium runs only without its sandbox, so these tests
// turn it off for themselves (QTWEBENGINE_DISABLE_SANDBOX=1); offscreen there is no GPU, so
// Chromium is told not to look for one (--disable-gpu). Both are set only when not set already.
#include <gtest/gtest.h>
#include <httplib.h>

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtGui/QDesktopServices>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineWidgets/QWebEngineView>
#include <QtWidgets/QApplication>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "features/pages/home/webview/client_webview_windows.h"
#include "features/pages/home/webview/webengine/webengine_backend.h"
#include "features/pages/home/webview/webview_platform.h"
#include "features/pages/home/webview/webview_session.h"
#include "support/fd_capture.h"
#include "support/pointer_input.h"
#include "support/qt_app.h"
#include "support/settle.h"
#include "support/standin_process.h"
#include "ui/kit/theme_colors.h"
#include "ui/shell/url_launcher.h"

// What the desktop is asked to open: the engine hands addresses of schemes it does not load to
// QDesktopServices, whose handlers this records.
class DesktopRecorder : public QObject {
  Q_OBJECT

 public:
  std::vector<QUrl> opened;

 public Q_SLOTS:
  void open(const QUrl& url) { opened.push_back(url); }
};

namespace {

const char* const kDesktopSchemes[] = {"ssh", "mailto", "app", "file", "http", "https"};

// The recorder as the desktop's handler of every scheme a link of the probe pages uses, and a
// launcher that records what the program opens in the browser, while alive.
class Outside {
 public:
  Outside() {
    for (const char* scheme : kDesktopSchemes) QDesktopServices::setUrlHandler(scheme, &desktop, "open");
    UrlLauncher::install(launcher);
  }
  ~Outside() {
    for (const char* scheme : kDesktopSchemes) QDesktopServices::unsetUrlHandler(scheme);
    UrlLauncher::install(nullptr);
  }

  class Launcher : public UrlLauncher {
   public:
    std::vector<QUrl> launched;
    bool canLaunch(const QUrl&) override { return true; }
    void launch(const QUrl& url) override { launched.push_back(url); }
  };

  DesktopRecorder desktop;
  std::shared_ptr<Launcher> launcher = std::make_shared<Launcher>();
};

// Shows the page at 800 × 600; its web view once it shows, or null.
QWebEngineView* showPage(ClientWebviewWindows& page) {
  page.resize(800, 600);
  page.show();
  QWebEngineView* view = nullptr;
  (void)QTest::qWaitFor([&] { return (view = qobject_cast<QWebEngineView*>(page.webView())); }, 30000);
  return view;
}

// A left click of the user in the middle of the element with this id.
bool clickElement(QWebEngineView* view, const QString& id) {
  QRectF box;
  bool measured = false;
  view->page()->runJavaScript(
      QStringLiteral("(function(){var r=document.getElementById('%1').getBoundingClientRect();"
                     "return JSON.stringify({x:r.x,y:r.y,w:r.width,h:r.height});})()")
          .arg(id),
      [&](const QVariant& result) {
        const QJsonObject r = QJsonDocument::fromJson(result.toString().toUtf8()).object();
        box = QRectF(r["x"].toDouble(), r["y"].toDouble(), r["w"].toDouble(), r["h"].toDouble());
        measured = true;
      });
  if (!QTest::qWaitFor([&] { return measured; }, 10000) || box.isEmpty()) return false;
  QWidget* target = view->focusProxy() ? view->focusProxy() : view;
  sendTap(target, QPointF(box.x() + 10, box.center().y()));
  return true;
}

// The address the page itself reports, through a round trip to its renderer: a navigation the
// view had begun before it was asked has been made or refused by then. Empty without an answer.
QString pageLocation(QWebEngineView* view) {
  auto answer = std::make_shared<std::optional<QString>>();
  view->page()->runJavaScript(QStringLiteral("location.href"),
                              [answer](const QVariant& result) { *answer = result.toString(); });
  (void)QTest::qWaitFor([&] { return answer->has_value(); }, 20000);
  return answer->value_or(QString());
}

// Whether the process has ended (and been reaped).
bool processGone(qint64 pid) {
  return pid <= 0 || !std::filesystem::exists("/proc/" + std::to_string(pid));
}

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
    QWebEngineView* view = showPage(page);
    ASSERT_NE(view, nullptr);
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

// The user clicks the probe page's links: those of other schemes reach no program of the desktop
// and leave the view where it is, one to another site opens in the browser (not in the view), and
// one to the site itself is followed.
TEST(EventQuestWebEngine, LinksTheUserFollowsStayOnTheSiteOrGoToTheBrowser) {
  startPlatform();
  StandInProcess standIn;
  ASSERT_TRUE(standIn.running()) << standIn.error();
  Outside outside;
  const QString url = QString::fromStdString(standIn.appHost()) + "/event-quests?probe=links";
  ClientWebviewWindows page(url);
  QWebEngineView* view = showPage(page);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->title() == "links:ready"; }, 30000))
      << view->title().toStdString();

  for (const char* id : {"ssh", "mailto", "app", "file"}) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(clickElement(view, id));
    // A later click, to another site, opens the browser: by then the first has been dealt with.
    ASSERT_TRUE(clickElement(view, "elsewhere"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !outside.launcher->launched.empty(); }, 20000));
    EXPECT_TRUE(outside.desktop.opened.empty()) << outside.desktop.opened.front().toString().toStdString();
    ASSERT_EQ(outside.launcher->launched.size(), 1u);
    EXPECT_EQ(outside.launcher->launched.front().toString(), "http://localhost:9/elsewhere");
    EXPECT_EQ(view->url().toString(), url);
    outside.desktop.opened.clear();
    outside.launcher->launched.clear();
  }

  ASSERT_TRUE(clickElement(view, "elsewhere"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !outside.launcher->launched.empty(); }, 5000));
  EXPECT_EQ(outside.launcher->launched.front().toString(), "http://localhost:9/elsewhere");
  EXPECT_EQ(pageLocation(view), url);
  EXPECT_EQ(view->url().toString(), url);

  ASSERT_TRUE(clickElement(view, "same"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return view->title() == "popup:blocked"; }, 10000))
      << view->title().toStdString();
  EXPECT_TRUE(outside.desktop.opened.empty());
  EXPECT_EQ(outside.launcher->launched.size(), 1u);
}

// The page tries on its own to go to another site, to its own host on another port and on https,
// to follow links and to start a mail: the view stays on the site and neither the browser nor any
// other program gets anything.
TEST(EventQuestWebEngine, ThePageCannotLeaveOrHandAnythingOnItsOwn) {
  startPlatform();
  StandInProcess standIn;
  ASSERT_TRUE(standIn.running()) << standIn.error();
  Outside outside;
  // Another server on the site's host, which the page tries to move the view to.
  std::atomic<int> moved{0};
  httplib::Server other;
  other.Get("/moved", [&](const httplib::Request&, httplib::Response& res) {
    ++moved;
    res.set_content("<html><head><title>moved</title></head></html>", "text/html");
  });
  const int otherPort = other.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { other.listen_after_bind(); });
  const QString url = QString::fromStdString(standIn.appHost()) +
                      QStringLiteral("/event-quests?probe=leave&port=%1").arg(otherPort);
  ClientWebviewWindows page(url);
  QWebEngineView* view = showPage(page);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return view->title() == "leave:stayed"; }, 30000))
      << view->title().toStdString() << " at " << view->url().toString().toStdString();
  EXPECT_EQ(pageLocation(view), url);
  EXPECT_EQ(view->url().toString(), url);
  other.stop();
  serving.join();
  EXPECT_EQ(moved, 0);
  EXPECT_TRUE(outside.desktop.opened.empty());
  EXPECT_TRUE(outside.launcher->launched.empty());
}

// The first event-quest view of a run, start of the engine included, writes nothing to standard
// error when nothing fails.
TEST(EventQuestWebEngine, TheFirstViewWritesNothingToStandardError) {
  StandInProcess standIn;
  ASSERT_TRUE(standIn.running()) << standIn.error();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  FdCapture capture(STDERR_FILENO, folder.filePath("stderr.txt").toStdString());
  startPlatform();
  qint64 renderer = 0;
  {
    ClientWebviewWindows page(QString::fromStdString(standIn.appHost()) + "/event-quests");
    QWebEngineView* view = showPage(page);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->title() == "Event quests"; }, 30000));
    EXPECT_FALSE(pageLocation(view).isEmpty());
    renderer = view->page()->renderProcessPid();
  }
  // The page's renderer ends with the page: it writes nothing more after that.
  EXPECT_TRUE(QTest::qWaitFor([&] { return processGone(renderer); }, 30000)) << renderer;
  settle();
  const std::string written = capture.text();
  EXPECT_EQ(written, "");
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
    // The page decides in its constructor; once shown, what showing queued has run too.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    settle();
    EXPECT_EQ(WebViewSession::controller(), nullptr);
    EXPECT_EQ(page.webView(), nullptr);
    EXPECT_TRUE(page.hint()->isVisible());
  }
  EXPECT_EQ(WebEngineBackend::startProblem(), std::nullopt);
}

}  // namespace

#include "event_quest_webengine_test.moc"
