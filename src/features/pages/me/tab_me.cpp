/*
 * Builds the pages of the "me" stack. Each address is routed to a page, wrapped in a responsive
 * host, and the registry gets constructors for the tab and the starred page.
 */
#include "features/pages/me/tab_me.h"

#include "base/sdk/core/parsed_uri.h"
#include "base/sdk/service/dizezo.h"
#include "features/pages/me/page_me_root.h"
#include "features/pages/me/stars/page_sub_stars.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/responsive_host.h"
#include "ui/shell/unknown_address_page.h"
#include "ui/shell/view_registry.h"

namespace {

QWidget* routePage(const std::string& url, QWidget* parent) {
  // "/" is answered before parsing. An address that fails to parse is logged and gets the
  // unknown-address page, and any parsed path other than "/" gets it too.
  if (url == "/") return new PageMeRoot(parent);
  ParsedUri uri;
  try {
    uri = ParsedUri::make(url);
  } catch (const UriFormatError& e) {
    Dizezo::log().warning(std::string("me: ") + e.what());
    return new UnknownAddressPage(url, parent);
  }
  if (uri.path == "/") return new PageMeRoot(parent);
  return new UnknownAddressPage(url, parent);
}

}  // namespace

TabMe::TabMe(QWidget* parent) : StackView("me", &TabMe::route, nullptr, parent) {
  setObjectName("tabMe");
}

// The routed page is created with `parent` and then wrapped in a host with the same parent.
QWidget* TabMe::route(const std::string& url, QWidget* parent) {
  return new ResponsiveHost(routePage(url, parent), parent);
}

void registerMeViews() {
  ViewRegistry::tabMe = [](QWidget* parent) { return new TabMe(parent); };
  ViewRegistry::pageSubStars = [](QWidget* parent) -> QWidget* { return new PageSubStars(parent); };
}

#include "moc_tab_me.cpp"
