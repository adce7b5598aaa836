/*
 * Maps facility pages to their path segments and facility numbers through parallel arrays indexed
 * by the enum value. parseEndDrawerUrl reads an address into an EndDrawerRoute by checking the
 * root path first, then the first path segment.
 */
#include "domain/wiki/pages/end_drawer_route.h"

#include <array>

#include "base/sdk/core/math_op.h"
#include "base/sdk/core/parsed_uri.h"

namespace {

// The order must match FacilityPage, because the conversions cast between the enum and the array
// index in both directions.
constexpr std::array<std::string_view, kFacilityPageCount> kFacilityPaths = {
    "shop_items",  "support_ship",  "exchange_items", "collect_items",
    "grill_items", "moriver_items", "pugee_items",
};

constexpr std::array<std::int64_t, kFacilityPageCount> kFacilityNumbers = {2, 6, 10, 11, 14, 16, 22};

}  // namespace

std::int64_t facilityNumber(FacilityPage page) {
  return kFacilityNumbers[static_cast<std::size_t>(page)];
}

std::string_view facilityPath(FacilityPage page) {
  return kFacilityPaths[static_cast<std::size_t>(page)];
}

std::optional<FacilityPage> facilityOfPath(std::string_view segment) {
  for (std::size_t i = 0; i < kFacilityPaths.size(); ++i) {
    if (kFacilityPaths[i] == segment) return static_cast<FacilityPage>(i);
  }
  return std::nullopt;
}

EndDrawerRoute parseEndDrawerUrl(std::string_view url) {
  EndDrawerRoute route;
  ParsedUri uri;
  try {
    uri = ParsedUri::make(url);
  } catch (const UriFormatError&) {
    return route;
  }
  if (uri.path == "/") {
    route.kind = EndDrawerRoute::Kind::root;
    return route;
  }
  if (uri.pathSegments.empty()) return route;
  // The query is copied before the segment checks, so a none route from an unknown segment still
  // carries it.
  route.query = uri.queryParameters;
  const std::string& first = uri.pathSegments.front();
  const std::string* id = uri.param("id");
  if (first == "detail") {
    if (uri.pathSegments.size() < 2 || uri.pathSegments[1].empty()) return route;
    route.kind = EndDrawerRoute::Kind::detail;
    route.table = uri.pathSegments[1];
    // For example, "detail/x?id=12" gives kind detail, table "x" and id 12.
    route.id = id ? MathOp::parseInt(*id) : 0;
    return route;
  }
  if (first == "meals") {
    route.kind = EndDrawerRoute::Kind::meals;
    return route;
  }
  if (const auto facility = facilityOfPath(first)) {
    route.kind = EndDrawerRoute::Kind::facility;
    route.facility = *facility;
    route.id = id ? MathOp::parseInt(*id) : -1;
  }
  return route;
}
