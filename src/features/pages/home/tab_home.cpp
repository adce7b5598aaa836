/*
 * Turns addresses of the "home" page stack into pages and puts the home tab in the view registry.
 * route wraps whatever routePage builds in a ResponsiveHost; routePage settles "/" before any
 * parsing, parses every other address, and falls back to the home page or the unknown-address page
 * when the address cannot be served.
 */
#include "features/pages/home/tab_home.h"

#include "base/sdk/core/math_op.h"
#include "base/sdk/core/parsed_uri.h"
#include "base/sdk/service/dizezo.h"
#include "domain/pages/home/news_cache.h"
#include "features/pages/home/page_home_news_detail.h"
#include "features/pages/home/page_home_root.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/responsive_host.h"
#include "ui/shell/unknown_address_page.h"
#include "ui/shell/view_registry.h"

namespace {

QWidget* routePage(const std::string& url, QWidget* parent) {
  if (url == "/") return new PageHomeRoot(parent);
  ParsedUri uri;
  try {
    uri = ParsedUri::make(url);
  } catch (const UriFormatError& e) {
    Dizezo::log().warning(std::string("home: ") + e.what());
    return new UnknownAddressPage(url, parent);
  }
  if (uri.path.empty() || uri.path == "/") return new PageHomeRoot(parent);
  if (uri.path == "/news/detail") {
    const std::string* id = uri.param("id");
    // A missing id is parsed as an empty string, so the cache lookup alone decides between the
    // article and the home page.
    if (const NewsDetail* news = NewsCache::find(MathOp::parseInt(id ? *id : std::string()))) {
      return new PageHomeNewsDetail(*news, parent);
    }
    // Not a number, or not (or no longer) cached.
    return new PageHomeRoot(parent);
  }
  return new UnknownAddressPage(url, parent);
}

}  // namespace

TabHome::TabHome(QWidget* parent) : StackView("home", &TabHome::route, nullptr, parent) {
  setObjectName("tabHome");
}

QWidget* TabHome::route(const std::string& url, QWidget* parent) {
  return new ResponsiveHost(routePage(url, parent), parent);
}

void registerHomeViews() {
  // Each call of the registry's factory builds a new TabHome.
  ViewRegistry::tabHome = [](QWidget* parent) { return new TabHome(parent); };
}

#include "moc_tab_home.cpp"
