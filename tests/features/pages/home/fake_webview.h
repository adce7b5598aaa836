// A web view backend for tests: it records every platform call in order, completes each on a later
// turn of the event loop, and can hold the initialisation, fail a step or ask for a permission.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/pages/home/webview/webview_backend.h"

class FakeWebViewController : public WebViewController {
 public:
  explicit FakeWebViewController(std::vector<std::string>& calls) : calls_(calls) {}

  // Steps ("init", "background", "popups", "load") that fail with this error.
  std::map<std::string, WebViewError> failures;
  // Hold the initialisation until finishInit().
  bool holdInit = false;
  // Runs right after a failed step's completion returned.
  std::function<void()> afterFailure;
  bool released = false;

  void initialize(Done done) override {
    calls_.push_back("init");
    if (holdInit) {
      pendingInit_ = std::move(done);
      return;
    }
    complete("init", std::move(done));
  }
  void setBackgroundColor(const QColor& color, Done done) override {
    calls_.push_back("background:" + std::to_string(color.alpha()));
    complete("background", std::move(done));
  }
  void setPopupWindowPolicy(WebViewPopupPolicy policy, Done done) override {
    calls_.push_back(policy == WebViewPopupPolicy::deny ? "popups:deny" : "popups:allow");
    complete("popups", std::move(done));
  }
  void loadUrl(const QString& url, Done done) override {
    calls_.push_back("load:" + url.toStdString());
    Q_EMIT loadingStateChanged(WebViewLoadingState::loading);
    complete("load", std::move(done));
  }
  QWidget* view(QWidget* parent, PermissionHandler onPermission) override {
    permission_ = std::move(onPermission);
    if (!view_) view_ = new QWidget();
    view_->setObjectName("fakeWebView");
    view_->setParent(parent);
    return view_;
  }
  void setNavigationHandler(NavigationHandler handler) override { navigation_ = std::move(handler); }
  void release() override {
    calls_.push_back("release");
    released = true;
  }

  void finishInit() {
    Done done = std::move(pendingInit_);
    pendingInit_ = nullptr;
    if (done) done(std::nullopt);
  }
  // A navigation of the page: whether the view follows it (none without a handler).
  std::optional<bool> navigate(const WebViewNavigation& navigation) {
    if (!navigation_) return std::nullopt;
    return navigation_(navigation);
  }
  // The page asks for a permission; the answer lands in `answer`.
  void askPermission(WebViewPermissionKind kind, std::optional<WebViewPermissionDecision>& answer) {
    permission_("http://127.0.0.1/page", kind, true, [&answer](WebViewPermissionDecision d) { answer = d; });
  }

 private:
  void complete(const std::string& step, Done done) {
    const auto failure = failures.find(step);
    std::optional<WebViewError> error;
    if (failure != failures.end()) error = failure->second;
    QMetaObject::invokeMethod(
        qApp,
        [this, done = std::move(done), error] {
          if (done) done(error);
          if (error && afterFailure) afterFailure();
        },
        Qt::QueuedConnection);
  }

  std::vector<std::string>& calls_;
  Done pendingInit_;
  PermissionHandler permission_;
  NavigationHandler navigation_;
  QPointer<QWidget> view_;
};

class FakeWebViewBackend : public WebViewBackend {
 public:
  std::optional<QString> version = QStringLiteral("fake 1.0");
  std::vector<std::string> calls;
  std::vector<std::shared_ptr<FakeWebViewController>> made;
  // Applied to each new controller.
  std::function<void(FakeWebViewController&)> prepare;

  std::optional<QString> runtimeVersion() override {
    calls.push_back("version");
    return version;
  }
  std::shared_ptr<WebViewController> createController() override {
    calls.push_back("create");
    auto controller = std::make_shared<FakeWebViewController>(calls);
    if (prepare) prepare(*controller);
    made.push_back(controller);
    return controller;
  }
  int count(const std::string& prefix) const {
    int n = 0;
    for (const std::string& c : calls) n += c.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
};
