/*
 * Maps each page address of the "build" stack to a new page widget. The bare root goes straight to
 * the entry page, and every other address is parsed first. Parsed paths are compared exactly
 * against the fixed pages, and addresses whose first segment is "choose" go to the sub-page
 * chooser. Anything that fails to parse or match becomes the unknown-address page.
 */
#include "features/pages/build/tab_build.h"

#include "base/sdk/core/logger.h"
#include "base/sdk/core/parsed_uri.h"
#include "base/sdk/service/dizezo.h"
#include "features/pages/build/page_build_root.h"
#include "features/pages/build/page_build_search_extra.h"
#include "features/pages/build/page_build_searcher.h"
#include "features/pages/build/results/page_build_results.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/responsive_host.h"
#include "ui/shell/sub_page.h"
#include "ui/shell/unknown_address_page.h"
#include "ui/shell/view_registry.h"

namespace {

QWidget* responsive(QWidget* page, QWidget* parent) {
  return new ResponsiveHost(page, parent);
}

// A chooser of the "build" stack: "choose", the usage, the main type and an optional sub type.
QWidget* routeChooser(const std::string& url, const ParsedUri& uri, QWidget* parent) {
  const auto& segments = uri.pathSegments;
  // The address needs "choose", a usage and a main type, so "choose/x" with only two segments is
  // refused.
  if (segments.size() < 3) return new UnknownAddressPage(url, parent);
  consolePrint("usage: " + segments[1] + " main: " + segments[2] +
               " sub: " + (segments.size() > 3 ? segments[3] : ""));
  QWidget* chooser = SubPage::routeList(uri, true, parent);
  // A null chooser ends in the unknown-address page instead of an empty responsive host.
  if (!chooser) return new UnknownAddressPage(url, parent);
  return responsive(chooser, parent);
}

}  // namespace

TabBuild::TabBuild(QWidget* parent) : StackView("build", &TabBuild::route, nullptr, parent) {
  setObjectName("tabBuild");
}

QWidget* TabBuild::route(const std::string& url, QWidget* parent) {
  // The bare root is matched before parsing. A root that carries a query parses to path "/" and is
  // caught again below.
  if (url == "/") return new PageBuildRoot(parent);
  ParsedUri uri;
  try {
    uri = ParsedUri::make(url);
  } catch (const UriFormatError& e) {
    // A malformed address is logged and shown as unknown, so the exception never leaves routing.
    Dizezo::log().warning(std::string("build: ") + e.what());
    return new UnknownAddressPage(url, parent);
  }
  if (uri.path == "/") return new PageBuildRoot(parent);
  if (uri.path == "/searcher") return responsive(new PageBuildSearcher(parent), parent);
  if (uri.path == "/searchextra") return responsive(new PageBuildSearchExtra(parent), parent);
  if (uri.path == "/searchresults") {
    return responsive(new PageBuildResults(parent), parent);
  }
  if (!uri.pathSegments.empty() && uri.pathSegments[0] == "choose") return routeChooser(url, uri, parent);
  return new UnknownAddressPage(url, parent);
}

void registerBuildPages() {
  // The registry holds a factory, so each call creates a new tab.
  ViewRegistry::tabBuild = [](QWidget* parent) { return new TabBuild(parent); };
}

#include "moc_tab_build.cpp"
