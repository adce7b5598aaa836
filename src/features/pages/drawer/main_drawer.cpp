/*
 * Builds the drawer as the stack view "drawer" over the premium table picture, and maps each
 * address of that stack to a new page. registerDrawerViews stores a factory in the view registry,
 * so the shell can create a drawer.
 */
#include "features/pages/drawer/main_drawer.h"

#include "base/sdk/core/parsed_uri.h"
#include "base/sdk/service/dizezo.h"
#include "features/pages/drawer/page_drawer_about.h"
#include "features/pages/drawer/page_drawer_dev.h"
#include "features/pages/drawer/page_drawer_root.h"
#include "features/pages/drawer/page_drawer_setting.h"
#include "features/pages/drawer/page_drawer_special_thanks.h"
#include "ui/kit/shared_image.h"
#include "ui/shell/drawer_entry.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/unknown_address_page.h"
#include "ui/shell/view_registry.h"

MainDrawer::MainDrawer(QWidget* parent)
    : StackView("drawer", &MainDrawer::route, SharedImage::imgTableBGPremium(), parent) {
  setObjectName("mainDrawer");
}

int MainDrawer::widthFor(int windowWidth) {
  return DrawerEntry::panelWidth(DrawerEntry::Side::Start, windowWidth);
}

QWidget* MainDrawer::route(const std::string& url, QWidget* parent) {
  std::string path;
  // An address that ParsedUri rejects with UriFormatError is logged as a warning and opens the
  // unknown-address page, so the error is not thrown on.
  try {
    path = ParsedUri::make(url).path;
  } catch (const UriFormatError& e) {
    Dizezo::log().warning(std::string("drawer: ") + e.what());
    return new UnknownAddressPage(url, parent);
  }
  // Both an empty path and "/" open the menu page.
  if (path.empty() || path == "/") return new PageDrawerRoot(parent);
  if (path == "/settings") return new PageDrawerSetting(parent);
  if (path == "/about") return new PageDrawerAbout(parent);
  if (path == "/dev") return new PageDrawerDev(parent);
  if (path == "/special_thanks") return new PageDrawerSpecialThanks(parent);
  // Only exact matches count. For example, "/settings/x" matches none of the paths and falls
  // through to here.
  return new UnknownAddressPage(url, parent);
}

void registerDrawerViews() {
  ViewRegistry::mainDrawer = [](QWidget* parent) { return new MainDrawer(parent); };
}

#include "moc_main_drawer.cpp"
