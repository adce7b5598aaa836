/*
 * A stack view for the side drawer that builds each page from its URL. route parses the URL and
 * maps the path to a page. A bad URL or an unknown path gets a red placeholder.
 * registerDrawerViews puts the drawer's factory into ViewRegistry and adds the drawer's samples.
 */
#include "pages/drawer/main_drawer.h"

#include "app/kit/shared_image.h"
#include "app/shell/drawer_entry.h"
#include "app/shell/page_navigator.h"
#include "app/shell/red_placeholder.h"
#include "app/shell/view_registry.h"
#include "pages/drawer/drawer_samples.h"
#include "pages/drawer/page_drawer_about.h"
#include "pages/drawer/page_drawer_dev.h"
#include "pages/drawer/page_drawer_root.h"
#include "pages/drawer/page_drawer_setting.h"
#include "pages/drawer/page_drawer_special_thanks.h"
#include "sdk/core/parsed_uri.h"
#include "sdk/service/dizezo.h"

MainDrawer::MainDrawer(QWidget* parent)
    : StackView("drawer", &MainDrawer::route, SharedImage::imgTableBGPremium(), parent) {
  setObjectName("mainDrawer");
}

// The width is the start-side panel width that DrawerEntry works out for this window width.
int MainDrawer::widthFor(int windowWidth) {
  return DrawerEntry::panelWidth(DrawerEntry::Side::Start, windowWidth);
}

QWidget* MainDrawer::route(const std::string& url, QWidget* parent) {
  std::string path;
  try {
    path = ParsedUri::make(url).path;
  } catch (const UriFormatError& e) {
    // A malformed URL is logged and shown as a placeholder rather than thrown to the caller.
    Dizezo::log().warning(std::string("drawer: ") + e.what());
    return new RedPlaceholder(parent);
  }
  // An empty path and "/" both open the root page.
  if (path.empty() || path == "/") return new PageDrawerRoot(parent);
  if (path == "/settings") return new PageDrawerSetting(parent);
  if (path == "/about") return new PageDrawerAbout(parent);
  if (path == "/dev") return new PageDrawerDev(parent);
  if (path == "/special_thanks") return new PageDrawerSpecialThanks(parent);
  return new RedPlaceholder(parent);
}

void registerDrawerViews() {
  ViewRegistry::mainDrawer = [](QWidget* parent) { return new MainDrawer(parent); };
  addDrawerSamples();
}
