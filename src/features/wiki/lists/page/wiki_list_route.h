// The list pages of the app:// addresses: "list/‹table›[/‹sub›]" with filter presets and
// "keyword" in the query, on the wiki stack and the sub-page layer, and the choosers of
// "choose/‹usage›/‹table›[/‹sub›]".
//
// Addresses come from news, game texts and the history: an unknown table gives no page (the
// stack shows its unknown-address page), a parameter naming no filter changes nothing.
#pragma once

#include <QtWidgets/QWidget>

#include <map>
#include <optional>
#include <string>

class ListDelegate;
class ParsedUri;

// The list page of a wiki address whose path is list/‹table›[/‹sub›], over the table's list
// delegate made ready for the address (type, its own parameters, filters); null when the path
// names no table the cache holds. The wiki tab routes its "list" paths here.
QWidget* wikiListRoute(const ParsedUri& uri, QWidget* parent);

// What every list and chooser route runs before showing the page: parseType with the table and
// the sub type, parseDelegateParams and parseFilterParams with the query.
void prepareListDelegate(ListDelegate& delegate, const std::string& table,
                         const std::optional<std::string>& sub,
                         const std::map<std::string, std::string>& query);

// Installs the lists: the list and choose delegates in the game-data cache's start-up, the list views, and
// the list pages in the shell's view registry (the sub-page layer's list and chooser pages, the
// wiki stack's list route). Called once by the program and the tools, after the stub views and
// before the first Cache::init.
void registerListPages();
