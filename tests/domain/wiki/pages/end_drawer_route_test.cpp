// The end drawer's addresses: which page each asks for, and how its id is read.
#include <gtest/gtest.h>

#include "domain/wiki/pages/end_drawer_route.h"

namespace {

using Kind = EndDrawerRoute::Kind;

// One address with the kind, table and id it must parse to.
struct RouteCase {
  const char* url;
  Kind kind;
  const char* table;
  std::int64_t id;
};

TEST(EndDrawerRoute, EachAddressAsksForItsPage) {
  // How the id is read: a non-number, an absent id and a value beyond 64 bits all read as 0 for
  // detail pages. A facility page without ?id= reads -1, while ?id=abc there reads 0.
  const RouteCase cases[] = {
      {"app://enddrawer/", Kind::root, "", 0},
      {"app://enddrawer/detail/monsters?id=83902080", Kind::detail, "monsters", 83902080},
      {"app://enddrawer/detail/monsters?id=abc", Kind::detail, "monsters", 0},
      {"app://enddrawer/detail/monsters", Kind::detail, "monsters", 0},
      {"app://enddrawer/detail/weapons?id=-5", Kind::detail, "weapons", -5},
      // 64-bit ids, and a value past the range reads as 0.
      {"app://enddrawer/detail/itemdata?id=9007199254740993", Kind::detail, "itemdata", 9007199254740993},
      {"app://enddrawer/detail/itemdata?id=99999999999999999999", Kind::detail, "itemdata", 0},
      {"app://enddrawer/detail/customamulet?id=1", Kind::detail, "customamulet", 1},
      {"app://enddrawer/detail", Kind::none, "", 0},
      {"app://enddrawer/detail/?id=1", Kind::none, "", 0},
      {"app://enddrawer/meals", Kind::meals, "", 0},
      {"app://enddrawer/shop_items", Kind::facility, "", -1},
      {"app://enddrawer/shop_items?id=12", Kind::facility, "", 12},
      {"app://enddrawer/shop_items?id=abc", Kind::facility, "", 0},
      {"app://enddrawer/grill_items?id=0", Kind::facility, "", 0},
      {"app://enddrawer/nowhere", Kind::none, "", 0},
      {"app://enddrawer", Kind::none, "", 0},
      {"app://enddrawer:x/detail/monsters?id=1", Kind::none, "", 0},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(c.url);
    // Each field is checked separately, so one case can fail on kind, table and id at once.
    const EndDrawerRoute route = parseEndDrawerUrl(c.url);
    EXPECT_EQ(route.kind, c.kind);
    EXPECT_EQ(route.table, c.table);
    EXPECT_EQ(route.id, c.id);
  }
}

TEST(EndDrawerRoute, FacilityPathsAndTheirRows) {
  // Each facility path with the number facilityNumber must give it.
  const std::pair<const char*, std::int64_t> pages[] = {
      {"shop_items", 2},   {"support_ship", 6},   {"exchange_items", 10}, {"collect_items", 11},
      {"grill_items", 14}, {"moriver_items", 16}, {"pugee_items", 22}};
  for (const auto& [path, number] : pages) {
    const EndDrawerRoute route = parseEndDrawerUrl(std::string("app://enddrawer/") + path + "?id=7");
    ASSERT_EQ(route.kind, Kind::facility) << path;
    // Checks the round trip from path to facility and back to the same path text.
    EXPECT_EQ(facilityPath(route.facility), path);
    EXPECT_EQ(facilityNumber(route.facility), number);
    EXPECT_EQ(route.id, 7);
  }
  // A path that names no facility gives an empty optional rather than a default facility.
  EXPECT_FALSE(facilityOfPath("detail").has_value());
}

TEST(EndDrawerRoute, TheDelegateGetsTheWholeQuery) {
  const EndDrawerRoute route = parseEndDrawerUrl("app://enddrawer/detail/maps?id=3&markerId=9&x=%E7%81%AB");
  // The query keeps every key, including id, and values are percent-decoded as UTF-8.
  EXPECT_EQ(route.query.at("markerId"), "9");
  EXPECT_EQ(route.query.at("x"), "火");
  EXPECT_EQ(route.query.at("id"), "3");
}

}  // namespace
