// The embedded web view over Qt WebEngine (built with WITH_WEBENGINE). Pages run in a profile kept
// in memory only; pop-up windows are never created, whatever the page asks.
#pragma once

#include "features/pages/home/webview/webview_backend.h"

class WebEngineBackend : public WebViewBackend {
 public:
  std::optional<QString> runtimeVersion() override;
  std::shared_ptr<WebViewController> createController() override;
};
