#include "features/pages/home/home_samples.h"

#include <QtWidgets/QVBoxLayout>

#include "features/pages/home/page_home_root.h"
#include "features/pages/home/webview/client_webview_windows.h"
#include "features/pages/home/webview/webview_backend.h"
#include "ui/kit/shared_image.h"
#include "ui/kit/theme_colors.h"
#include "ui/shell/ui_samples.h"

namespace {

// The sample on the window's background picture, as the tab shows it.
class OnBackground : public QWidget {
 public:
  explicit OnBackground(QWidget* view) : background_(SharedImage::imgTableBGPremium()), view_(view) {
    background_->setParent(this);
    view_->setParent(this);
  }

 protected:
  void resizeEvent(QResizeEvent*) override {
    background_->setGeometry(rect());
    view_->setGeometry(rect());
  }

 private:
  QWidget* background_;
  QWidget* view_;
};

}  // namespace

void addHomeSamples() {
  UiSamples::add("home.event_hint", [] {
    if (!SharedColor::assigned()) SharedColor::assignDefaults();
    WebViewBackend::install(nullptr);
    return new OnBackground(new ClientWebviewWindows(PageHomeRoot::getActQuestsUrl()));
  });
}
