/*
 * Registers the home tab's sample views with UiSamples, each under a name and built on demand by a
 * factory. Every factory first assigns the default colours when none are assigned. It then wraps
 * its view in OnBackground, which stretches the tab's background picture and the view over the
 * whole widget. The event-page samples go through eventPage, which installs a web-view backend
 * before building the view: either one whose engine reports no runtime and gives no controller, or
 * a null one.
 */
#include "features/pages/home/home_samples.h"

#include <QtWidgets/QVBoxLayout>

#include "features/pages/home/page_home_root.h"
#include "features/pages/home/webview/client_webview_windows.h"
#include "features/pages/home/webview/webview_backend.h"
#include "features/pages/home/webview/webview_dialogs.h"
#include "ui/kit/shared_image.h"
#include "ui/kit/theme_colors.h"
#include "ui/shell/ui_samples.h"

namespace {

// The sample on the window's background picture, as the tab shows it.
class OnBackground : public QWidget {
 public:
  // The background is parented first and the view second, so the view stacks above the picture.
  explicit OnBackground(QWidget* view) : background_(SharedImage::imgTableBGPremium()), view_(view) {
    background_->setParent(this);
    view_->setParent(this);
  }

 protected:
  // Both children follow every resize, so each one always covers the whole sample.
  void resizeEvent(QResizeEvent*) override {
    background_->setGeometry(rect());
    view_->setGeometry(rect());
  }

 private:
  QWidget* background_;
  QWidget* view_;
};

// A web view whose engine cannot start here.
class EngineMissing : public WebViewBackend {
 public:
  std::optional<QString> runtimeVersion() override { return std::nullopt; }
  std::shared_ptr<WebViewController> createController() override { return nullptr; }
};

QWidget* eventPage(std::shared_ptr<WebViewBackend> backend) {
  if (!SharedColor::assigned()) SharedColor::assignDefaults();
  WebViewBackend::install(std::move(backend));
  return new OnBackground(new ClientWebviewWindows(PageHomeRoot::getActQuestsUrl()));
}

}  // namespace

void addHomeSamples() {
  UiSamples::add("home.event_hint", [] { return eventPage(std::make_shared<EngineMissing>()); });
  // Installs a null backend instead of EngineMissing.
  UiSamples::add("home.event_browser_hint", [] { return eventPage(nullptr); });
  // The event-quest page's questions, on the tab's background.
  UiSamples::add("home.webview_permission", [] {
    if (!SharedColor::assigned()) SharedColor::assignDefaults();
    return new OnBackground(webview_dialogs::buildPermissionDialog(WebViewPermissionKind::notifications));
  });
  UiSamples::add("home.webview_open_in_app", [] {
    if (!SharedColor::assigned()) SharedColor::assignDefaults();
    return new OnBackground(webview_dialogs::buildOpenInProgramDialog("app://wiki/list/monsters?size=0"));
  });
  // The program's own web view, loading the configured address.
  UiSamples::add("home.event_page", [] {
    if (!SharedColor::assigned()) SharedColor::assignDefaults();
    return new OnBackground(new ClientWebviewWindows(PageHomeRoot::getActQuestsUrl()));
  });
}
