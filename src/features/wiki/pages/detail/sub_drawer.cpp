#include "features/wiki/pages/detail/sub_drawer.h"

#include "domain/wiki/pages/end_drawer_route.h"
#include "features/wiki/pages/detail/detail_route.h"
#include "features/wiki/pages/detail/end_drawer_pages.h"
#include "features/wiki/pages/detail/page_wiki_detail.h"
#include "ui/kit/shared_image.h"
#include "ui/kit/stack_box.h"
#include "ui/shell/app_op.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/responsive_host.h"
#include "ui/shell/unknown_address_page.h"

namespace {

// The routed page in the window's responsive host, on a panel showing the drawer's picture (so a
// transparent page never shows the page under it while the two slide).
QWidget* onPanel(QWidget* page, QWidget* parent) {
  auto* panel = new StackBox(parent);
  panel->setObjectName("endDrawerPanel");
  panel->addBackground(SharedImage::imgTableBGPremium());
  panel->addLayer(new ResponsiveHost(page, panel));
  return panel;
}

QWidget* routedPage(const std::string& url, const EndDrawerRoute& route, QWidget* parent) {
  switch (route.kind) {
    case EndDrawerRoute::Kind::detail:
      if (const std::optional<PreparedDetail> prepared = prepareDetail(route)) {
        return new PageWikiDetail(*prepared->row, prepared->delegate, url, parent);
      }
      return nullptr;
    case EndDrawerRoute::Kind::meals:
      return EndDrawerPages::buildMeals(parent);
    case EndDrawerRoute::Kind::facility:
      return EndDrawerPages::buildFacility(route.facility, route.id, parent);
    case EndDrawerRoute::Kind::root:
    case EndDrawerRoute::Kind::none:
      return nullptr;
  }
  return nullptr;
}

}  // namespace

SubDrawer::SubDrawer(QWidget* parent)
    : StackView("enddrawer", &SubDrawer::route, SharedImage::imgTableBGPremium(), parent) {
  setObjectName("subDrawer");
}

QWidget* SubDrawer::route(const std::string& url, QWidget* parent) {
  const EndDrawerRoute parsed = parseEndDrawerUrl(url);
  if (parsed.kind == EndDrawerRoute::Kind::root) {
    auto* empty = new QWidget(parent);
    empty->setObjectName("endDrawerRoot");
    return empty;
  }
  QWidget* page = routedPage(url, parsed, parent);
  // On the first page above the root the way back closes the drawer, as a detail page's does.
  if (page == nullptr)
    page = new UnknownAddressPage(
        url, [](QWidget* self) { AppOp::goBack(self); }, parent);
  return onPanel(page, parent);
}

#include "moc_sub_drawer.cpp"
