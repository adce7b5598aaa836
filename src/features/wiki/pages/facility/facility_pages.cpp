/*
 * Registers the facility pages of the end drawer. Each FacilityPage slot gets a factory that, when
 * the drawer calls it with a highlight id and a parent, constructs the matching page widget.
 * registerFacilityPages must run before the drawer asks for a facility page, so that every slot is
 * filled.
 */
#include "features/wiki/pages/facility/facility_pages.h"

#include "features/wiki/pages/detail/end_drawer_pages.h"
#include "features/wiki/pages/facility/page_end_drawer_collect_items.h"
#include "features/wiki/pages/facility/page_end_drawer_exchange_items.h"
#include "features/wiki/pages/facility/page_end_drawer_grill_items.h"
#include "features/wiki/pages/facility/page_end_drawer_moriver.h"
#include "features/wiki/pages/facility/page_end_drawer_pugee_items.h"
#include "features/wiki/pages/facility/page_end_drawer_shop_items.h"
#include "features/wiki/pages/facility/page_end_drawer_support_ship.h"

namespace {

// The lambda captures nothing, so it converts directly to the factory type. Each Page must have a
// (highlight, parent) constructor.
template <class Page>
EndDrawerPages::FacilityFactory facilityFactory() {
  return [](std::int64_t highlight, QWidget* parent) -> QWidget* { return new Page(highlight, parent); };
}

}  // namespace

// Each call overwrites the slot's factory, so running this twice just replaces the same seven
// entries.
void registerFacilityPages() {
  EndDrawerPages::facility(FacilityPage::shopItems) = facilityFactory<PageEndDrawerShopItems>();
  EndDrawerPages::facility(FacilityPage::supportShip) = facilityFactory<PageEndDrawerSupportShip>();
  EndDrawerPages::facility(FacilityPage::exchangeItems) = facilityFactory<PageEndDrawerExchangeItems>();
  EndDrawerPages::facility(FacilityPage::collectItems) = facilityFactory<PageEndDrawerCollectItems>();
  EndDrawerPages::facility(FacilityPage::grillItems) = facilityFactory<PageEndDrawerGrillItems>();
  EndDrawerPages::facility(FacilityPage::moriverItems) = facilityFactory<PageEndDrawerMoriver>();
  EndDrawerPages::facility(FacilityPage::pugeeItems) = facilityFactory<PageEndDrawerPugeeItems>();
}
