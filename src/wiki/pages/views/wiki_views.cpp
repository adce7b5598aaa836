/*
 * Wires the wiki views into the app shell. It sets the factories for the wiki tab, the sub drawer
 * and the meals end drawer, each building a new widget under the parent it is given. It then
 * registers the facility pages and the root and meal samples.
 */
#include "wiki/pages/views/wiki_views.h"

#include "app/shell/view_registry.h"
#include "wiki/pages/views/detail/end_drawer_pages.h"
#include "wiki/pages/views/detail/sub_drawer.h"
#include "wiki/pages/views/facility/facility_pages.h"
#include "wiki/pages/views/meals/meal_samples.h"
#include "wiki/pages/views/meals/page_end_drawer_meals.h"
#include "wiki/pages/views/root/tab_wiki.h"
#include "wiki/pages/views/root/wiki_root_samples.h"

void registerWikiViews() {
  ViewRegistry::tabWiki = [](QWidget* parent) { return new TabWiki(parent); };
  ViewRegistry::subDrawer = [](QWidget* parent) { return new SubDrawer(parent); };
  EndDrawerPages::meals = [](QWidget* parent) { return new PageEndDrawerMeals(parent); };
  registerFacilityPages();
  addWikiRootSamples();
  addMealSamples();
}
