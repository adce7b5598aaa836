// The embedded web view over Qt WebEngine (built with WITH_WEBENGINE). Pages run in a profile kept
// in memory only; pop-up windows are never created, whatever the page asks.
#pragma once

#include <QtCore/QString>

#include <optional>

#include "features/pages/home/webview/webview_backend.h"

class WebEngineBackend : public WebViewBackend {
 public:
  // The engine's version, or none when it cannot start in this process (startProblem).
  std::optional<QString> runtimeVersion() override;
  std::shared_ptr<WebViewController> createController() override;

  // Why the engine cannot start in this process, or none when it can. Chromium ends the whole
  // process when its helper program or its resources are missing, or when it runs as root with
  // its sandbox on; asked first, the event-quest tab shows its install hint instead. As root the
  // sandbox must be turned off on purpose (QTWEBENGINE_DISABLE_SANDBOX=1, or --no-sandbox in
  // QTWEBENGINE_CHROMIUM_FLAGS); the program never turns it off by itself.
  static std::optional<QString> startProblem();
};
