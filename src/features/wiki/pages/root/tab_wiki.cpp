/*
 * Maps a page address of the "wiki" stack to its page. The stack view calls the static route,
 * which parses the address and picks the root page in a responsive host, a list page from the
 * installed list route, or the unknown-address page.
 */
#include "features/wiki/pages/root/tab_wiki.h"

#include "base/sdk/core/parsed_uri.h"
#include "base/sdk/service/dizezo.h"
#include "features/wiki/pages/root/page_wiki_root.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/responsive_host.h"
#include "ui/shell/unknown_address_page.h"
#include "ui/shell/view_registry.h"

namespace {

QWidget* routePage(const std::string& url, QWidget* parent) {
  ParsedUri uri;
  try {
    // A malformed address is logged as a warning and shown as the unknown-address page instead of
    // being routed further.
    uri = ParsedUri::make(url);
  } catch (const UriFormatError& e) {
    Dizezo::log().warning(std::string("wiki: ") + e.what());
    return new UnknownAddressPage(url, parent);
  }
  if (uri.path == "/") return new ResponsiveHost(new PageWikiRoot(parent), parent);
  if (!uri.pathSegments.empty() && uri.pathSegments.front() == "list") {
    // The list route checks the table before anything uses it and logs what it cannot serve.
    if (ViewRegistry::wikiListRoute) {
      // A null page from the installed route falls through to the unknown-address page below.
      if (QWidget* page = ViewRegistry::wikiListRoute(uri, parent)) return page;
    } else {
      Dizezo::log().warning("wiki: no list pages installed for " + url);
    }
  }
  return new UnknownAddressPage(url, parent);
}

}  // namespace

TabWiki::TabWiki(QWidget* parent) : StackView("wiki", &TabWiki::route, nullptr, parent) {
  setObjectName("tabWiki");
}

QWidget* TabWiki::route(const std::string& url, QWidget* parent) {
  return routePage(url, parent);
}

#include "moc_tab_wiki.cpp"
