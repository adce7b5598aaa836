// The platform's embedded web view, behind a seam: the program installs the real one when it was
// built with it, tests install a fake, and without either there is none (the event-quest tab then
// shows its hint and nothing else fails).
#pragma once

#include <QtCore/QString>

#include <memory>
#include <optional>

#include "features/pages/home/webview/webview_controller.h"

class WebViewBackend {
 public:
  virtual ~WebViewBackend() = default;
  // The installed web view's version; none when there is no web view.
  virtual std::optional<QString> runtimeVersion() = 0;
  // A new controller, not initialised yet.
  virtual std::shared_ptr<WebViewController> createController() = 0;
  // False only for "no web view" (the program built without one): then installing a runtime
  // would not help, and the event-quest tab offers the browser instead of an install.
  virtual bool built() const { return true; }

  // The installed backend; "no web view" when none is installed.
  static WebViewBackend& current();
  static void install(std::shared_ptr<WebViewBackend> backend);
};
