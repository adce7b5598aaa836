// The event-quest page: the game's event schedule in the embedded web view. When the web view
// cannot start (a piece of its engine is not installed) a hint asks to install it and its tap
// opens the engine's download page; in a program built without a web view the hint's tap opens
// the schedule in the browser instead.
//
// The start asks the platform for its web view, makes the process's one controller
// (WebViewSession), initialises it, makes its background transparent, denies pop-up windows and
// loads the address; then the view shows the page. Every navigation of the page goes through
// webview_navigation: the view stays on the configured site, links elsewhere open in the browser,
// links into the program are asked about first, and other schemes reach no program. The controller lives as
// long as this view: switching the home page's inner tabs keeps it, a restart of the view tree releases it.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

#include "base/flow/flow_state.h"
#include "features/pages/home/webview/webview_controller.h"
#include "ui/shell/refreshable.h"

class ThinProgressBar;

class ClientWebviewWindows : public QWidget, public Refreshable {
  Q_OBJECT

 public:
  explicit ClientWebviewWindows(const QString& url, QWidget* parent = nullptr);
  // Releases the controller this view made.
  ~ClientWebviewWindows() override;

  const QString& url() const { return url_; }
  // The view is given an address again: one that differs from the address last loaded becomes
  // the current one and is loaded; the same address changes nothing.
  void setUrl(const QString& url);

  // Loads `url` once the controller is initialised (waiting for an initialisation under way,
  // never starting a second), then refreshes the web view after the next frame. Nothing happens
  // without a controller. The address last loaded is left as it is.
  static void reload(const QString& url);

  // The hint, shown while there is no web view.
  QWidget* hint() const { return hint_; }
  // The platform's view of the page, or null before the start has finished.
  QWidget* webView() const { return view_; }
  ThinProgressBar* progress() const { return progress_; }

  void refresh() override {}

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void initPlatformState();
  // Whether the view follows `navigation`; what it does instead otherwise.
  bool onNavigation(const WebViewNavigation& navigation);
  void showWebView();
  void setLoading(WebViewLoadingState state);
  void place();

  QString url_;
  std::shared_ptr<WebViewController> controller_;  // the one this view made, if any
  QWidget* hint_;
  QPointer<QWidget> view_;
  ThinProgressBar* progress_;
  FlowSubscription refresherSub_;
};
