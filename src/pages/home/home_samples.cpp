/*
 * Registers the "home.event_hint" sample. It is the home page's webview for the act-quests URL,
 * shown over the window's background picture.
 */
#include "pages/home/home_samples.h"

#include <QtWidgets/QVBoxLayout>

#include "app/kit/shared_image.h"
#include "app/kit/theme_colors.h"
#include "app/shell/ui_samples.h"
#include "pages/home/page_home_root.h"
#include "pages/home/webview/client_webview_windows.h"
#include "pages/home/webview/webview_backend.h"

namespace {

// The sample on the window's background picture, as the tab shows it.
class OnBackground : public QWidget {
 public:
  explicit OnBackground(QWidget* view) : background_(SharedImage::imgTableBGPremium()), view_(view) {
    // The background is parented first, so the view, as the later sibling, is stacked above it.
    background_->setParent(this);
    view_->setParent(this);
  }

 protected:
  // Both children are resized to fill the whole widget on every resize.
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
    // Default colours are assigned only when none are yet, so an existing theme is kept.
    if (!SharedColor::assigned()) SharedColor::assignDefaults();
    WebViewBackend::install(nullptr);
    return new OnBackground(new ClientWebviewWindows(PageHomeRoot::getActQuestsUrl()));
  });
}
