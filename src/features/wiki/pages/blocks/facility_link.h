// A facility row on a detail page that links to the facility's page with that row highlighted
// (the item page's sources, the weapon page's support-ship offer): the row, then a 16-pixel book
// in a 24-pixel column; a tap anywhere on it opens the address.
//
//   detail_blocks::facilityLink(PageEndDrawerSupportShip::buildShipItem(ship),
//                               "app://enddrawer/support_ship?id=" + std::to_string(shipId), true);
#pragma once

#include <string>

class QWidget;

namespace detail_blocks {

// Null for a null `content`. `wholeRow`: the entries inside take no taps of their own, so a tap on
// one of them opens the facility too. The tap area is named "facilityLink" and holds the address
// in its "url" property.
QWidget* facilityLink(QWidget* content, const std::string& url, bool wholeRow);

}  // namespace detail_blocks
