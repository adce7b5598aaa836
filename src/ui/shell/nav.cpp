/*
 * Parses an address into its host, opens the area that host names, then hands the navigation
 * events to the root's page-stack registry. navigate is the entry for a single address, and
 * navigatePages serves callers that already hold a host and a list of events.
 */
#include "ui/shell/nav.h"

#include <QtWidgets/QWidget>

#include <array>

#include "base/sdk/core/logger.h"
#include "base/sdk/core/parsed_uri.h"
#include "base/sdk/service/dizezo.h"
#include "ui/shell/app_op.h"
#include "ui/shell/app_root.h"
#include "ui/shell/focus_return.h"
#include "ui/shell/global_state.h"
#include "ui/shell/main_scaffold.h"
#include "ui/shell/page_navigator_controller.h"
#include "ui/shell/script_root_widget.h"
#include "ui/shell/shell_data.h"

void Nav::navigate(const std::string& url) {
  FocusReturn::leaveForNavigation();
  std::string host;
  try {
    const ParsedUri uri = ParsedUri::make(url);
    host = uri.host;
    // No area named at all: the sub-page layer says that nothing answers the address.
    if (uri.scheme == "app" && host.empty()) host = "sub";
  } catch (const UriFormatError& e) {
    // A malformed address is only logged: no area opens and no event is delivered.
    Dizezo::log().warning("navigate: " + std::string(e.what()));
    return;
  }
  PageNavigationEvent event{PageNavigationEventType::Push, url, false};
  if (host == "enddrawer") ShellData::current().updateWikiHistory(url);
  navigatePages(host, {event});
}

void Nav::navigatePages(const std::string& host, const std::vector<PageNavigationEvent>& events) {
  consolePrint("navigate: " + host);
  MainScaffold* scaffold = AppOp::drawerContext();
  if (host == "drawer") {
    if (scaffold) scaffold->openDrawer();
  } else if (host == "enddrawer") {
    if (scaffold) scaffold->openEndDrawer();
  } else if (host == "sub") {
    GlobalState& state = GlobalState::instance();
    state.subDepth.value = 1;
    state.subDepth.rebuild();
  } else if (host == "root") {
    // The root layer's own stack; nothing to open.
  } else {
    const auto tab = std::find(kMainTabNames.begin(), kMainTabNames.end(), host);
    if (tab == kMainTabNames.end()) return;  // no such area: nothing changes, nothing is delivered
    // The tab's index is the name's position in kMainTabNames, so the third name gives index 2.
    switchMainTab(static_cast<int>(tab - kMainTabNames.begin()));
    consolePrint("switch to main tab: " + host);
  }
  AppRoot* root = AppOp::context();
  // Every known host reaches this point, "root" included. With no current root or no registry, the
  // area still opens but the events go nowhere.
  if (PageNavigatorController* registry = root ? root->registry() : nullptr) {
    registry->navigateQueuePages(host, events);
  }
}
