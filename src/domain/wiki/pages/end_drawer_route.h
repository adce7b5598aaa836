// What an address of the end drawer asks for, decided without building anything: the empty first
// page, an entry's detail page, the meal simulator, one of the seven facility pages, or nothing.
//
// The drawer's stack calls the route for the page on top and the page under it on every build, so
// this is a pure function of the address; building the page (looking up the row and preparing the
// table's detail delegate) is the view layer's step after it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The facility reference pages, in the order of their paths.
enum class FacilityPage {
  shopItems,      // "shop_items"
  supportShip,    // "support_ship"
  exchangeItems,  // "exchange_items"
  collectItems,   // "collect_items"
  grillItems,     // "grill_items"
  moriverItems,   // "moriver_items"
  pugeeItems,     // "pugee_items"
};
inline constexpr int kFacilityPageCount = 7;

struct EndDrawerRoute {
  enum class Kind {
    root,      // "/": the empty first page, no panel
    detail,    // "detail/<table>": the entry `id` of `table`
    meals,     // "meals"
    facility,  // one of the facility paths, `id` the row to highlight
    none,      // anything else: the drawer's panel without a page
  };
  Kind kind = Kind::none;
  std::string table;    // detail only
  std::int64_t id = 0;  // detail: the entry (0 when absent); facility: the highlight (−1 when absent)
  FacilityPage facility = FacilityPage::shopItems;
  // The address's query, as the detail delegate's own parameters read it.
  std::map<std::string, std::string> query;
};

// Reads an app://enddrawer address. Integer parameters are read with MathOp::parseInt (a text that
// is no integer gives 0); an address that cannot be parsed at all, a path without segments other
// than "/" and a detail path without its table give `none`.
EndDrawerRoute parseEndDrawerUrl(std::string_view url);

// The path segment of a facility page, and the page of a segment (none for any other text).
std::string_view facilityPath(FacilityPage page);
// The facility's row id in "facilitydata" (its name and caption): 2, 6, 10, 11, 14, 16, 22.
std::int64_t facilityNumber(FacilityPage page);
std::optional<FacilityPage> facilityOfPath(std::string_view segment);
