// One embedded web view as the platform offers it: a controller that is initialised once, then
// told its background, its pop-up policy and the address to load, and a view that shows it.
//
// Every platform call is asynchronous and reports the platform's error, if any, to its completion;
// implementations call completions on the interface thread, never from inside the call itself.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtGui/QColor>

#include <functional>
#include <optional>

class QWidget;

// An error the platform reported: its code and its message.
struct WebViewError {
  QString code;
  QString message;
};

enum class WebViewLoadingState { loading, navigationCompleted };
enum class WebViewPopupPolicy { allow, deny };
// The permissions a page can ask for, as the web view names them.
enum class WebViewPermissionKind {
  unknown,
  microphone,
  camera,
  geolocation,
  notifications,
  otherSensors,
  clipboardRead
};
enum class WebViewPermissionDecision { none, allow, deny };

// How a navigation of the view came about, as the web view tells it.
enum class WebViewNavigationKind { linkClicked, typed, formSubmitted, backForward, reload, redirect, other };
// A navigation about to start: where to, how, in the page itself or in a frame inside it, and
// whether the user started it (a click or a key in the view just before a link was followed;
// never for a page's script on its own).
struct WebViewNavigation {
  QUrl url;
  WebViewNavigationKind kind = WebViewNavigationKind::other;
  bool mainFrame = true;
  bool userInitiated = false;
};

class WebViewController : public QObject {
  Q_OBJECT

 public:
  // None on success, else what the platform reported.
  using Done = std::function<void(const std::optional<WebViewError>& error)>;
  // A page asks for a permission; `answer` takes the decision (none: the web view's default).
  using PermissionHandler =
      std::function<void(const QString& url, WebViewPermissionKind kind, bool userInitiated,
                         std::function<void(WebViewPermissionDecision)> answer)>;
  // Asked before every navigation, also of addresses the web view would hand to another program
  // (mail, other schemes): true lets the view follow it; false leaves the view where it is and
  // hands the address to nobody.
  using NavigationHandler = std::function<bool(const WebViewNavigation& navigation)>;

  virtual void initialize(Done done) = 0;
  virtual void setBackgroundColor(const QColor& color, Done done) = 0;
  virtual void setPopupWindowPolicy(WebViewPopupPolicy policy, Done done) = 0;
  // Starts loading `url`; completes once the navigation has started.
  virtual void loadUrl(const QString& url, Done done) = 0;
  // The view that shows the page, placed in `parent`. There is one per controller: a second call
  // moves it. The permission requests of the page go to `onPermission`.
  virtual QWidget* view(QWidget* parent, PermissionHandler onPermission) = 0;
  // Who decides about navigations; without one the view follows none but the program's own loads.
  virtual void setNavigationHandler(NavigationHandler handler) = 0;
  // Frees the platform's resources; the controller does nothing afterwards.
  virtual void release() = 0;

 Q_SIGNALS:
  void loadingStateChanged(WebViewLoadingState state);
};
