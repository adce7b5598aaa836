/*
 * Holds the installed backend in a function-local static that starts as a backend offering no web
 * view. install() swaps it and puts that backend back for a null argument, so current() always has
 * one to return.
 */
#include "features/pages/home/webview/webview_backend.h"

namespace {

class NoWebViewBackend : public WebViewBackend {
 public:
  std::optional<QString> runtimeVersion() override { return std::nullopt; }
  std::shared_ptr<WebViewController> createController() override { return nullptr; }
  bool built() const override { return false; }
};

std::shared_ptr<WebViewBackend>& installed() {
  static std::shared_ptr<WebViewBackend> backend = std::make_shared<NoWebViewBackend>();
  return backend;
}

}  // namespace

WebViewBackend& WebViewBackend::current() {
  return *installed();
}

void WebViewBackend::install(std::shared_ptr<WebViewBackend> backend) {
  installed() = backend ? std::move(backend) : std::make_shared<NoWebViewBackend>();
}
