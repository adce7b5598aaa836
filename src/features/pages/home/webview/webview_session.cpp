/*
 * A function-local Session holds the adopted controller, its initialisation state and the
 * completions waiting on it. whenInitialized queues completions behind a single running
 * initialize; adopt and release reset the state and drop the queue; load passes only http or https
 * addresses with a host on to the controller.
 */
#include "features/pages/home/webview/webview_session.h"

#include <QtCore/QUrl>

#include <set>
#include <vector>

#include "base/sdk/core/logger.h"

namespace {

enum class InitState { none, running, done };

struct Session {
  std::shared_ptr<WebViewController> controller;
  InitState init = InitState::none;
  std::vector<WebViewController::Done> waiters;
};

Session& session() {
  static Session s;
  return s;
}

const Logger& webLog() {
  return Logger::get("webview");
}

}  // namespace

QString WebViewSession::currentUrl;

const std::shared_ptr<WebViewController>& WebViewSession::controller() {
  return session().controller;
}

void WebViewSession::adopt(std::shared_ptr<WebViewController> controller) {
  Session& s = session();
  s.controller = std::move(controller);
  s.init = InitState::none;
  s.waiters.clear();
}

void WebViewSession::release(const std::shared_ptr<WebViewController>& controller) {
  if (!controller) return;
  controller->release();
  Session& s = session();
  // Another controller may have been adopted since; only the session's own is forgotten, and a
  // different one stays in place.
  if (s.controller == controller) adopt(nullptr);
}

FlowVoid& WebViewSession::refresher() {
  static FlowVoid* signal = new FlowVoid();  // lives for the process, like the views it refreshes
  return *signal;
}

void WebViewSession::whenInitialized(WebViewController::Done then) {
  Session& s = session();
  if (!s.controller) return;
  if (s.init == InitState::done) {
    then(std::nullopt);
    return;
  }
  s.waiters.push_back(std::move(then));
  if (s.init == InitState::running) return;
  s.init = InitState::running;
  std::weak_ptr<WebViewController> started = s.controller;
  s.controller->initialize([started](const std::optional<WebViewError>& error) {
    Session& s = session();
    // A controller released meanwhile has no one waiting any more.
    if (started.expired() || started.lock() != s.controller) return;
    // A failure goes back to none, so the next whenInitialized starts a fresh initialisation
    // instead of handing on the old error.
    s.init = error ? InitState::none : InitState::done;
    // The list is moved out before anyone is called, and clear() leaves the moved-from list surely
    // empty, so a waiter that calls whenInitialized again queues into a new list rather than this
    // loop.
    const std::vector<WebViewController::Done> waiters = std::move(s.waiters);
    s.waiters.clear();
    for (const WebViewController::Done& waiter : waiters) waiter(error);
  });
}

void WebViewSession::load(const QString& url, WebViewController::Done done) {
  const std::shared_ptr<WebViewController>& controller = session().controller;
  if (!controller) return;
  const QUrl address(url, QUrl::StrictMode);
  const QString scheme = address.scheme().toLower();
  if (!address.isValid() || (scheme != "http" && scheme != "https") || address.host().isEmpty()) {
    // Each distinct refused address is logged once per process, and the message names only its
    // scheme, cut to 20 characters.
    static std::set<QString> refused;
    if (refused.insert(url).second)
      webLog().warning("web view: address not loaded, only http and https are: " +
                       (scheme.isEmpty() ? std::string("(no scheme)") : scheme.left(20).toStdString()));
    if (done) done(std::nullopt);
    return;
  }
  controller->loadUrl(address.toString(QUrl::FullyEncoded), std::move(done));
}

void WebViewSession::resetForTests() {
  adopt(nullptr);
  currentUrl.clear();
}
