#include "features/pages/home/webview/webengine/webengine_backend.h"

#include <QtWebEngineCore/qtwebenginecoreglobal.h>
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEvent>
#include <QtCore/QFileInfo>
#include <QtCore/QLibraryInfo>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineCore/QWebEngineProfile>
#include <QtWebEngineCore/QWebEngineSettings>
#include <QtWebEngineWidgets/QWebEngineView>
#include <QtWidgets/QWidget>

#include <unistd.h>

#include <algorithm>
#include <optional>

#include "base/sdk/core/logger.h"
#include "base/sdk/core/thread_stop.h"

namespace {

// Completions run on a later turn of the loop, as the platform's own replies would.
void later(const WebViewController::Done& done) {
  if (done) QTimer::singleShot(0, qApp, [done] { done(std::nullopt); });
}

WebViewPermissionKind kindOf(QWebEnginePage::Feature feature) {
  switch (feature) {
    case QWebEnginePage::MediaAudioCapture:
      return WebViewPermissionKind::microphone;
    case QWebEnginePage::MediaVideoCapture:
    case QWebEnginePage::MediaAudioVideoCapture:
      return WebViewPermissionKind::camera;
    case QWebEnginePage::Geolocation:
      return WebViewPermissionKind::geolocation;
    case QWebEnginePage::Notifications:
      return WebViewPermissionKind::notifications;
    default:
      return WebViewPermissionKind::unknown;
  }
}

WebViewNavigationKind navigationKind(QWebEnginePage::NavigationType type) {
  switch (type) {
    case QWebEnginePage::NavigationTypeLinkClicked:
      return WebViewNavigationKind::linkClicked;
    case QWebEnginePage::NavigationTypeTyped:
      return WebViewNavigationKind::typed;
    case QWebEnginePage::NavigationTypeFormSubmitted:
      return WebViewNavigationKind::formSubmitted;
    case QWebEnginePage::NavigationTypeBackForward:
      return WebViewNavigationKind::backForward;
    case QWebEnginePage::NavigationTypeReload:
      return WebViewNavigationKind::reload;
    case QWebEnginePage::NavigationTypeRedirect:
      return WebViewNavigationKind::redirect;
    default:
      return WebViewNavigationKind::other;
  }
}

// How long after a click or a key in the view a followed link counts as the user's: a page's
// script can make a "link click" of its own at any time, but not a click of the user.
constexpr qint64 kUserInputWindowMs = 1000;

// A page that never opens another window, asks before every navigation (addresses of other
// schemes included, which the engine would otherwise hand to the desktop), and keeps its script's
// console to itself.
class GuardedPage : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;
  int refusedWindows = 0;
  WebViewController::NavigationHandler onNavigation;
  QElapsedTimer lastInput;

 protected:
  QWebEnginePage* createWindow(WebWindowType) override {
    ++refusedWindows;
    return nullptr;
  }

  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    WebViewNavigation navigation;
    navigation.url = url;
    navigation.kind = navigationKind(type);
    navigation.mainFrame = isMainFrame;
    navigation.userInitiated =
        type == NavigationTypeLinkClicked && lastInput.isValid() && lastInput.elapsed() <= kUserInputWindowMs;
    if (onNavigation) return onNavigation(navigation);
    return type == NavigationTypeTyped;
  }

  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                const QString& source) override {
    // The page's own diagnostics: the log at the finest level, never standard error.
    if (level == ErrorMessageLevel) {
      Logger::get("webview").finest("page script: " + message.left(200).toStdString() + " (" +
                                    QUrl(source).host().toStdString() + ":" + std::to_string(line) + ")");
    }
  }
};

// Marks the time of every press of a mouse button or a key in the view (and its inner views,
// which the engine adds as it draws).
class InputWatch : public QObject {
 public:
  InputWatch(QWidget* view, QElapsedTimer& lastInput) : QObject(view), lastInput_(lastInput) { watch(view); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::KeyPress:
      case QEvent::TouchBegin:
        lastInput_.start();
        break;
      case QEvent::ChildAdded:
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) watch(child);
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void watch(QWidget* widget) {
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>()) child->installEventFilter(this);
  }
  QElapsedTimer& lastInput_;
};

class WebEngineController : public WebViewController {
 public:
  void initialize(Done done) override {
    if (!view_) {
      // The engine's own threads end with it once its views, pages and profiles are gone, which
      // must be before the application object is: the program's end releases them.
      if (!listed_) listed_.emplace("web engine", ThreadStop::Action{}, [this] { release(); });
      profile_ = new QWebEngineProfile();  // no name: kept in memory only
      page_ = new GuardedPage(profile_);
      page_->onNavigation = onNavigation_;
      view_ = new QWebEngineView();
      view_->setPage(page_);
      new InputWatch(view_, page_->lastInput);
      connect(page_, &QWebEnginePage::loadStarted, this,
              [this] { Q_EMIT loadingStateChanged(WebViewLoadingState::loading); });
      connect(page_, &QWebEnginePage::loadFinished, this,
              [this] { Q_EMIT loadingStateChanged(WebViewLoadingState::navigationCompleted); });
      connect(
          page_, &QWebEnginePage::featurePermissionRequested, this,
          [this](const QUrl& origin, QWebEnginePage::Feature feature) { askPermission(origin, feature); });
    }
    later(done);
  }

  void setBackgroundColor(const QColor& color, Done done) override {
    if (page_) page_->setBackgroundColor(color);
    later(done);
  }

  void setPopupWindowPolicy(WebViewPopupPolicy policy, Done done) override {
    if (page_)
      page_->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows,
                                      policy == WebViewPopupPolicy::allow);
    later(done);
  }

  void loadUrl(const QString& url, Done done) override {
    if (page_) page_->load(QUrl(url));
    later(done);
  }

  QWidget* view(QWidget* parent, PermissionHandler onPermission) override {
    onPermission_ = std::move(onPermission);
    if (view_) view_->setParent(parent);
    return view_;
  }

  void setNavigationHandler(NavigationHandler handler) override {
    onNavigation_ = std::move(handler);
    if (page_) page_->onNavigation = onNavigation_;
  }

  void release() override {
    onPermission_ = nullptr;
    onNavigation_ = nullptr;
    if (page_) page_->onNavigation = nullptr;
    // The view before its page, the page before its profile.
    delete view_;
    delete page_;
    delete profile_;
  }

  ~WebEngineController() override {
    listed_.reset();
    release();
  }

 private:
  void askPermission(const QUrl& origin, QWebEnginePage::Feature feature) {
    QPointer<QWebEnginePage> page = page_.data();
    const auto answer = [page, origin, feature](WebViewPermissionDecision decision) {
      if (!page) return;
      const auto policy =
          decision == WebViewPermissionDecision::allow  ? QWebEnginePage::PermissionGrantedByUser
          : decision == WebViewPermissionDecision::deny ? QWebEnginePage::PermissionDeniedByUser
                                                        : QWebEnginePage::PermissionUnknown;
      page->setFeaturePermission(origin, feature, policy);
    };
    if (!onPermission_) {
      answer(WebViewPermissionDecision::none);
      return;
    }
    onPermission_(origin.toString(), kindOf(feature), false, answer);
  }

  QPointer<QWebEngineProfile> profile_;
  QPointer<GuardedPage> page_;
  QPointer<QWebEngineView> view_;
  PermissionHandler onPermission_;
  NavigationHandler onNavigation_;
  std::optional<ThreadStop> listed_;
};

}  // namespace

std::optional<QString> WebEngineBackend::startProblem() {
  // The helper program: where the environment says, else beside Qt's other helpers or the program.
  const QString helper = QStringLiteral("QtWebEngineProcess");
  const QString helperFromEnv = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
  const QStringList helpers =
      !helperFromEnv.isEmpty()
          ? QStringList{helperFromEnv}
          : QStringList{QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + '/' + helper,
                        QCoreApplication::applicationDirPath() + '/' + helper};
  if (std::none_of(helpers.begin(), helpers.end(),
                   [](const QString& p) { return QFileInfo(p).isExecutable(); }))
    return QStringLiteral("the web engine's helper program is missing (") + helpers.join(", ") + ')';
  // Its resources.
  const QString pak = QStringLiteral("/qtwebengine_resources.pak");
  const QString resourcesFromEnv = qEnvironmentVariable("QTWEBENGINE_RESOURCES_PATH");
  const QStringList resources =
      !resourcesFromEnv.isEmpty()
          ? QStringList{resourcesFromEnv + pak}
          : QStringList{QLibraryInfo::path(QLibraryInfo::DataPath) + "/resources" + pak,
                        QLibraryInfo::path(QLibraryInfo::DataPath) + pak,
                        QCoreApplication::applicationDirPath() + pak};
  if (std::none_of(resources.begin(), resources.end(), [](const QString& p) { return QFileInfo::exists(p); }))
    return QStringLiteral("the web engine's resources are missing (") + resources.join(", ") + ')';
  // As root Chromium runs only without its sandbox, and turning that off is the user's choice.
  if (geteuid() == 0) {
    const bool sandboxOff = qEnvironmentVariableIntValue("QTWEBENGINE_DISABLE_SANDBOX") != 0 ||
                            qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox") ||
                            QCoreApplication::arguments().contains("--no-sandbox");
    if (!sandboxOff)
      return QStringLiteral(
          "running as root, where the web engine's sandbox cannot work; set QTWEBENGINE_DISABLE_SANDBOX=1 "
          "to run it without");
  }
  return std::nullopt;
}

std::optional<QString> WebEngineBackend::runtimeVersion() {
  if (const std::optional<QString> problem = startProblem()) {
    // Said once per problem: every start of the view tree asks again.
    static QString told;
    if (*problem != told) {
      told = *problem;
      Logger::get("webview").warning("the web engine cannot start: " + problem->toStdString());
    }
    return std::nullopt;
  }
  return QString::fromLatin1(qWebEngineChromiumVersion());
}

std::shared_ptr<WebViewController> WebEngineBackend::createController() {
  return std::make_shared<WebEngineController>();
}
