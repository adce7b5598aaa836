/*
 * Registers a UI sample that opens the item list page with its filter dialog already shown. The
 * sample sets default colours, loads the sample data and builds the delegate first. It then gives
 * the delegate the query values a route would carry and writes 1 under the delegate's filter key,
 * all before the page exists. The dialog's kept filters go back into the same delegate.
 */
#include "wiki/lists/page/list_samples.h"

#include <QtWidgets/QLabel>

#include <memory>

#include "app/kit/theme_colors.h"
#include "app/kit/wiki/wiki_samples.h"
#include "app/shell/ui_samples.h"
#include "filters/editors/dialog_filters.h"
#include "gamedata/app_persist.h"
#include "gamedata/cache.h"
#include "wiki/lists/delegates/items_list_delegate.h"
#include "wiki/lists/page/page_wiki_list.h"
#include "wiki/lists/page/wiki_list_route.h"
#include "wiki/lists/views/list_views.h"

namespace {

// The item list as its route opens it, with the item-type filter set and the dialog open on it.
QWidget* itemFiltersSample() {
  SharedColor::assignDefaults();
  // Without the sample data set, the sample shows a label instead of the page, and none of the
  // set-up below runs.
  if (!loadWikiSampleData()) return new QLabel("no installed data set");
  AppPersist::init();
  registerListViewFamilies();
  auto items = std::make_shared<ItemsListDelegate>();
  items->init();
  // Passes itemtype=3 as a query value, the way the list's route would hand it over.
  prepareListDelegate(*items, "itemdata", std::nullopt, {{"itemtype", "3"}});
  AppPersist::write(items->filterKey(), std::int64_t{1});
  auto* page = new PageWikiList(items, std::nullopt, false);
  // The lambda holds its own shared_ptr to items, so the delegate stays alive for as long as the
  // dialog can call back with the filters it kept.
  showDialogFilters(page, items->filterKey(), items->filters,
                    [items](const FilterList& kept) { items->setFilters(kept); });
  return page;
}

}  // namespace

void addListSamples() {
  UiSamples::add("lists.itemdata.filters", &itemFiltersSample);
}
