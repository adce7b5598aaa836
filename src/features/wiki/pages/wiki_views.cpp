/*
 * Fills the shell's view slots with factories that create the wiki tab, the end drawer and the
 * meals end-drawer page, each parented to the widget the shell passes in.
 */
#include "features/wiki/pages/wiki_views.h"

#include "features/wiki/pages/detail/end_drawer_pages.h"
#include "features/wiki/pages/detail/sub_drawer.h"
#include "features/wiki/pages/facility/facility_pages.h"
#include "features/wiki/pages/meals/page_end_drawer_meals.h"
#include "features/wiki/pages/root/tab_wiki.h"
#include "ui/shell/view_registry.h"

void registerWikiViews() {
  ViewRegistry::tabWiki = [](QWidget* parent) { return new TabWiki(parent); };
  ViewRegistry::subDrawer = [](QWidget* parent) { return new SubDrawer(parent); };
  EndDrawerPages::meals = [](QWidget* parent) { return new PageEndDrawerMeals(parent); };
  registerFacilityPages();
}
