// The process's one web view: the controller the event-quest page made (shared by the page and the
// home page's reload), the address last loaded, and the signal that refreshes the page's view.
//
// The page's own start and a reload from the tab bar can meet while the controller initialises:
// the reload then waits for that initialisation instead of starting a second one. Interface thread
// only.
#pragma once

#include <QtCore/QString>

#include <memory>

#include "base/flow/flow_state.h"
#include "features/pages/home/webview/webview_controller.h"

class WebViewSession {
 public:
  // The controller, or null while none was made (no web view, or its page has ended).
  static const std::shared_ptr<WebViewController>& controller();
  // Makes `controller` the session's; it has not been initialised.
  static void adopt(std::shared_ptr<WebViewController> controller);
  // Releases `controller` and forgets it when it is still the session's, so that a later reload
  // reaches no released controller.
  static void release(const std::shared_ptr<WebViewController>& controller);

  // The address last loaded (or about to be).
  static QString currentUrl;
  // Rebuilds the web view part of the event-quest page.
  static FlowVoid& refresher();

  // Calls `then` once the session's controller is initialised: at once when it is, when the
  // initialisation under way ends, or after one started here when none has run or the last one
  // failed. A failed initialisation passes its error; without a controller nothing is called.
  static void whenInitialized(WebViewController::Done then);
  // Loads `url` in the session's controller. Only http and https addresses are loaded: the address
  // comes from downloaded tables, so another scheme completes without loading and is logged once.
  static void load(const QString& url, WebViewController::Done done);

  // Forgets everything, as a new process would start (tests).
  static void resetForTests();
};
