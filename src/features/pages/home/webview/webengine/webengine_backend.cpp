#include "features/pages/home/webview/webengine/webengine_backend.h"

#include <QtWebEngineCore/qtwebenginecoreglobal.h>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineCore/QWebEngineProfile>
#include <QtWebEngineCore/QWebEngineSettings>
#include <QtWebEngineWidgets/QWebEngineView>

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

// A page that never opens another window.
class NoPopupPage : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;
  int refusedWindows = 0;

 protected:
  QWebEnginePage* createWindow(WebWindowType) override {
    ++refusedWindows;
    return nullptr;
  }
};

class WebEngineController : public WebViewController {
 public:
  void initialize(Done done) override {
    if (!view_) {
      profile_ = new QWebEngineProfile();  // no name: kept in memory only
      page_ = new NoPopupPage(profile_);
      view_ = new QWebEngineView();
      view_->setPage(page_);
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

  void release() override {
    onPermission_ = nullptr;
    // The view before its page, the page before its profile.
    delete view_;
    delete page_;
    delete profile_;
  }

  ~WebEngineController() override { release(); }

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
  QPointer<NoPopupPage> page_;
  QPointer<QWebEngineView> view_;
  PermissionHandler onPermission_;
};

}  // namespace

std::optional<QString> WebEngineBackend::runtimeVersion() {
  return QString::fromLatin1(qWebEngineChromiumVersion());
}

std::shared_ptr<WebViewController> WebEngineBackend::createController() {
  return std::make_shared<WebEngineController>();
}
