/*
 * Builds list pages from wiki addresses and installs the hooks through which the shell's view
 * registry prepares list delegates and opens list and chooser pages. Every path readies its
 * delegate through prepareListDelegate before a PageWikiList is built on it, and a delegate that
 * is not a ListDelegate gives no page.
 */
#include "features/wiki/lists/page/wiki_list_route.h"

#include "base/sdk/core/logger.h"
#include "base/sdk/core/parsed_uri.h"
#include "domain/gamedata/cache.h"
#include "domain/wiki/choose/choose_registration.h"
#include "domain/wiki/lists/list_delegate.h"
#include "domain/wiki/lists/list_registration.h"
#include "features/wiki/lists/page/page_wiki_list.h"
#include "features/wiki/lists/views/list_views.h"
#include "ui/shell/responsive_host.h"
#include "ui/shell/shell_data.h"
#include "ui/shell/view_registry.h"

namespace {

// Null when the base is null or is not a ListDelegate.
std::shared_ptr<ListDelegate> asList(const std::shared_ptr<ListDelegateBase>& base) {
  return std::dynamic_pointer_cast<ListDelegate>(base);
}

}  // namespace

void prepareListDelegate(ListDelegate& delegate, const std::string& table,
                         const std::optional<std::string>& sub,
                         const std::map<std::string, std::string>& query) {
  // The type from the table and the optional sub path is parsed first; both query parsers then get
  // the same whole query.
  delegate.parseType(table, sub);
  delegate.parseDelegateParams(query);
  delegate.parseFilterParams(query);
}

QWidget* wikiListRoute(const ParsedUri& uri, QWidget* parent) {
  const auto& path = uri.pathSegments;
  // For example "list/itemdata/3" gives the table "itemdata" and the sub "3"; "list" alone or an
  // empty table segment gives no page, and segments after the third are ignored.
  if (path.size() < 2 || path[0] != "list" || path[1].empty()) return nullptr;
  const std::string& table = path[1];
  ShellData& data = ShellData::current();
  std::shared_ptr<ListDelegate> delegate = data.hasTable(table) ? asList(data.listDelegate(table)) : nullptr;
  if (!delegate) {
    Logger::get("WikiList").warning("wiki: no list for the table \"" + table + "\"");
    return nullptr;
  }
  const std::optional<std::string> sub = path.size() > 2 ? std::optional<std::string>(path[2]) : std::nullopt;
  prepareListDelegate(*delegate, table, sub, uri.queryParameters);
  // A route page is never a chooser and highlights nothing; it is wrapped in a ResponsiveHost
  // built with the given parent.
  return new ResponsiveHost(new PageWikiList(delegate, std::nullopt, false), parent);
}

void registerListPages() {
  // Both delegate sets are added to one copy of the start-up, which is stored back only after both
  // are in.
  CacheStartup startup = Cache::startup();
  addListDelegates(startup);
  addChooseDelegates(startup);
  Cache::setStartup(std::move(startup));
  registerListViewFamilies();
  ViewRegistry::prepareListDelegate = [](ListDelegateBase& base, const std::string& table,
                                         const std::optional<std::string>& extra,
                                         const QueryParameters& query) {
    // A base that is not a ListDelegate is left unprepared.
    if (auto* delegate = dynamic_cast<ListDelegate*>(&base))
      prepareListDelegate(*delegate, table, extra, query);
  };
  ViewRegistry::pageWikiList = [](const PageWikiListArgs& args, QWidget* parent) -> QWidget* {
    std::shared_ptr<ListDelegate> delegate = asList(args.delegate);
    if (!delegate) return nullptr;
    // Choosers get the address's highlight (0 when absent, which matches no entry).
    const std::optional<std::int64_t> highlight =
        args.picking ? std::optional<std::int64_t>(args.highlight) : std::nullopt;
    return new PageWikiList(std::move(delegate), highlight, args.picking, parent);
  };
  ViewRegistry::wikiListRoute = &wikiListRoute;
}
