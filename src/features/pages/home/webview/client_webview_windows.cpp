/*
 * Builds the event-quest view: a tappable hint, a progress line on the top edge and, once the
 * platform start has finished, the engine's view over the hint. initPlatformState makes a
 * controller, hands it to WebViewSession, wires navigation and loading, then chains the session's
 * initialisation, background colour, pop-up policy and load through runSteps. showWebView runs
 * only when every step succeeds. Later steps go on only while their controller is still the
 * session's, so a replaced controller ends the chain quietly. Navigations are decided while the
 * engine waits and acted on in a queued call.
 */
#include "features/pages/home/webview/client_webview_windows.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMargins>
#include <QtCore/QUrl>
#include <QtWidgets/QVBoxLayout>

#include <set>

#include <build_settings.h>

#include "base/sdk/core/logger.h"
#include "domain/gamedata/local.h"
#include "features/pages/home/webview/thin_progress_bar.h"
#include "features/pages/home/webview/webview_backend.h"
#include "features/pages/home/webview/webview_dialogs.h"
#include "features/pages/home/webview/webview_navigation.h"
#include "features/pages/home/webview/webview_session.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/shell/app_op.h"
#include "ui/shell/nav.h"

namespace {

// The event-quest view's hint (install the web runtime, or open the page in the browser).
struct WebviewHintStyle {
  QMargins padding{20, 20, 20, 20};  // around the hint, centred in the tab
};
constexpr WebviewHintStyle kWebviewHintStyle{};

// The install hint: the program has a web view whose engine cannot start here (a piece of it is
// not installed); a tap opens the engine's download page.
constexpr const char* kInstallHintKey = "loc_qyrn_need_install_addon";
constexpr const char* kInstallHintDefault =
    "<p style=\"text-align:center;font-size:16px\">活动任务需要安装网页插件才能显示</p><br/>"
    "<p style=\"text-align:center;font-size:16px\">请点击此处前往网页安装Microsoft Edge "
    "WebView2以使用此功能</p>"
    "<br/><p style=\"text-align:center;font-size:16px\">安装后请重启APP</p>";
// The browser hint: the program was built without a web view, so installing helps nothing; a tap
// opens the schedule in the browser.
constexpr const char* kBrowserHintKey = "loc_qyrn_activity_quest_open_in_browser";
constexpr const char* kBrowserHintDefault =
    "<p style=\"text-align:center;font-size:16px\">活动任务需要程序的网页组件才能在此显示</p><br/>"
    "<p style=\"text-align:center;font-size:16px\">请点击此处在浏览器中查看活动任务</p>";

// A refused navigation, once per scheme and host (a page that tries again and again writes one
// line); the path and query stay out of the log.
void logRefused(const QUrl& target) {
  // Shared by every view of the process. Two refusals to the same host with different paths give
  // one key and one line, and once 32 keys are held nothing more is logged.
  static std::set<QString> told;
  const QString where = target.scheme().toLower() + QStringLiteral("://") + target.host().toLower();
  if (told.size() >= 32 || !told.insert(where).second) return;
  Logger::get("webview").fine("the event-quest view did not go to " + where.toStdString());
}

ThinProgressBar::Style progressStyle() {
  ThinProgressBar::Style style;
  // Falls back to palette::activeFallback while the theme's active primary colour is not valid.
  style.bar =
      SharedColor::primaryColorActive.isValid() ? SharedColor::primaryColorActive : palette::activeFallback;
  style.track = style.bar;
  // The track is the bar's colour at alpha 60 of 255.
  style.track.setAlpha(60);
  return style;
}

QString qs(const std::string& text) {
  return QString::fromStdString(text);
}

// Runs the platform calls one after another; the first error stops the chain and goes to `failed`.
using Step = std::function<void(WebViewController::Done next)>;
// Each completion calls the next step, so the steps run strictly in order. An empty vector calls
// finished at once. A step that returns without calling next ends the chain with neither failed
// nor finished.
void runSteps(std::vector<Step> steps, std::size_t at, std::function<void(const WebViewError&)> failed,
              std::function<void()> finished) {
  if (at == steps.size()) {
    finished();
    return;
  }
  // Copied out first, because the completion below takes the vector by move.
  Step step = steps[at];
  step([steps = std::move(steps), at, failed, finished](const std::optional<WebViewError>& error) mutable {
    if (error) {
      failed(*error);
      return;
    }
    runSteps(std::move(steps), at + 1, std::move(failed), std::move(finished));
  });
}

}  // namespace

ClientWebviewWindows::ClientWebviewWindows(const QString& url, QWidget* parent) : QWidget(parent), url_(url) {
  setObjectName("clientWebviewWindows");
  // Chooses both the text and the tap: the download page when a web view is built in, else this
  // view's address. url_ is read at tap time, so a later setUrl changes where the tap goes.
  const bool installable = WebViewBackend::current().built();
  const std::string text = installable ? Local::tr(kInstallHintKey, {.def = kInstallHintDefault})
                                       : Local::tr(kBrowserHintKey, {.def = kBrowserHintDefault});
  auto* hint = new TapArea(shared_wiki_widgets::buildWikiHtml(qs(text)), [this, installable] {
    AppOp::openUrl(installable ? std::string(build_settings::webViewRuntimeDownloadUrl) : url_.toStdString());
  });
  hint->setObjectName("webviewHint");
  hint->setCursor(Qt::PointingHandCursor);
  // Centred in the tab, whatever its height.
  auto* holder = new QWidget(this);
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(kWebviewHintStyle.padding);
  column->addStretch(1);
  column->addWidget(hint);
  column->addStretch(1);
  // hint_ is the holder, so hiding it hides the whole centred block.
  hint_ = holder;
  // Stays hidden until the controller reports loading.
  progress_ = new ThinProgressBar(progressStyle(), this);
  progress_->hide();
  refresherSub_ = WebViewSession::refresher().controller().listen([this] {
    // The refresher's controller notifies each live view, which repaints its engine view.
    if (view_) view_->update();
  });
  // Runs after the hint exists, so every early return below leaves the hint showing.
  initPlatformState();
}

ClientWebviewWindows::~ClientWebviewWindows() {
  WebViewSession::release(controller_);
}

void ClientWebviewWindows::initPlatformState() {
  WebViewBackend& backend = WebViewBackend::current();
  // Without a runtime no controller is made, and the hint stays for good.
  if (!backend.runtimeVersion()) {
    consolePrint("webview package not found!");
    return;
  }
  controller_ = backend.createController();
  if (!controller_) return;
  WebViewSession::adopt(controller_);
  {
    QPointer<ClientWebviewWindows> guard(this);
    controller_->setNavigationHandler([guard](const WebViewNavigation& navigation) {
      // Once this view is destroyed, every navigation the controller still asks about is refused.
      return guard ? guard->onNavigation(navigation) : false;
    });
  }
  connect(controller_.get(), &WebViewController::loadingStateChanged, this,
          &ClientWebviewWindows::setLoading);
  // A weak pointer, so the pending steps never keep the controller alive.
  std::weak_ptr<WebViewController> made = controller_;
  // Each step goes on only while the controller it was started for is still the session's.
  const auto live = [made]() -> std::shared_ptr<WebViewController> {
    std::shared_ptr<WebViewController> c = made.lock();
    return c && c == WebViewSession::controller() ? c : nullptr;
  };
  QPointer<ClientWebviewWindows> self(this);
  std::vector<Step> steps = {
      [](WebViewController::Done next) { WebViewSession::whenInitialized(std::move(next)); },
      [live](WebViewController::Done next) {
        if (auto c = live()) c->setBackgroundColor(palette::clear, std::move(next));
      },
      [live](WebViewController::Done next) {
        if (auto c = live()) c->setPopupWindowPolicy(WebViewPopupPolicy::deny, std::move(next));
      },
      [live, self, url = url_](WebViewController::Done next) {
        // A stale controller ends the chain here without an error, and the view is never shown.
        if (!live()) return;
        // The view may have been given another address meanwhile.
        WebViewSession::currentUrl = self ? self->url_ : url;
        WebViewSession::load(WebViewSession::currentUrl, std::move(next));
      },
  };
  runSteps(
      std::move(steps), 0,
      [self](const WebViewError& error) {
        Logger::get("webview").warning("web view start failed: " + error.code.toStdString());
        // The error dialog comes a frame later, and only while the view exists.
        if (self) AppOp::postFrame(self, [error] { webview_dialogs::showError(error); });
      },
      [self] {
        if (self) self->showWebView();
      });
}

bool ClientWebviewWindows::onNavigation(const WebViewNavigation& navigation) {
  // The decision is made against this view's own address.
  const WebViewLinkAction action = webview_navigation::decide(navigation, QUrl(url_));
  if (action == WebViewLinkAction::follow) return true;
  // The engine asks in the middle of its navigation: what follows runs after it.
  const QUrl target = navigation.url;
  // Only a user's click in the main frame earns a visible refusal. Scripted or sub-frame attempts
  // are only logged.
  const bool told = navigation.userInitiated && navigation.mainFrame;
  // Queued on the application object and capturing values only, so it runs after the engine's
  // callback has returned, even if this view is gone.
  QMetaObject::invokeMethod(
      qApp,
      [action, target, told] {
        switch (action) {
          case WebViewLinkAction::openInBrowser:
            AppOp::openUrl(target.toString(QUrl::FullyEncoded).toStdString());
            break;
          case WebViewLinkAction::askToOpenInProgram: {
            const QString address = target.toString(QUrl::FullyEncoded);
            webview_dialogs::askOpenInProgram(address, [address](bool open) {
              if (open) Nav::navigate(address.toStdString());
            });
            break;
          }
          case WebViewLinkAction::refuse:
            logRefused(target);
            if (told) webview_dialogs::showRefused();
            break;
          case WebViewLinkAction::follow:
            break;
        }
      },
      Qt::QueuedConnection);
  // Every action other than follow keeps the engine where it is.
  return false;
}

void ClientWebviewWindows::showWebView() {
  // Does nothing if already shown, without a controller, or when the session has moved to another
  // controller.
  if (view_ || !controller_ || controller_ != WebViewSession::controller()) return;
  view_ = controller_->view(this, [](const QString&, WebViewPermissionKind kind, bool,
                                     std::function<void(WebViewPermissionDecision)> answer) {
    // The origin and the flag are ignored; the answer comes from the user's choice in the dialog.
    webview_dialogs::askPermission(kind, std::move(answer));
  });
  // A null view leaves the hint in place.
  if (view_) {
    hint_->hide();
    view_->show();
    // Raised so the line stays above the engine's view.
    progress_->raise();
  }
  place();
}

void ClientWebviewWindows::setLoading(WebViewLoadingState state) {
  progress_->setVisible(state == WebViewLoadingState::loading);
  if (progress_->isVisible()) progress_->raise();
}

void ClientWebviewWindows::setUrl(const QString& url) {
  url_ = url;
  // url_ is updated even when the address matches the one last loaded.
  if (url == WebViewSession::currentUrl) return;
  WebViewSession::currentUrl = url;
  // Without a controller only the address changes, and a start still under way loads it through
  // self->url_.
  if (!WebViewSession::controller()) return;
  WebViewSession::whenInitialized([url](const std::optional<WebViewError>& error) {
    // Load errors are ignored here.
    if (!error) WebViewSession::load(url, [](const std::optional<WebViewError>&) {});
  });
}

void ClientWebviewWindows::reload(const QString& url) {
  if (!WebViewSession::controller()) return;
  WebViewSession::whenInitialized([url](const std::optional<WebViewError>& error) {
    if (error) return;
    WebViewSession::load(url, [](const std::optional<WebViewError>& error) {
      if (error) return;
      // Rebuilds the refresher a frame later, and only after a successful load.
      AppOp::postFrame(qApp, [] { WebViewSession::refresher().rebuild(); });
    });
  });
}

void ClientWebviewWindows::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void ClientWebviewWindows::place() {
  hint_->setGeometry(rect());
  if (view_) view_->setGeometry(rect());
  // Hint and view fill the widget, and the line spans its width at its own fixed height.
  progress_->setGeometry(0, 0, width(), progress_->height());
}

#include "moc_client_webview_windows.cpp"
