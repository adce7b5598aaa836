/*
 * Registers one UI sample that builds the item list as its route would, over the installed sample
 * data, and opens the filter dialog on that page.
 */
#include "features/wiki/lists/page/list_samples.h"

#include <QtWidgets/QLabel>

#include <memory>

#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/cache.h"
#include "domain/wiki/lists/delegates/items_list_delegate.h"
#include "features/wiki/lists/page/page_wiki_list.h"
#include "features/wiki/lists/page/wiki_list_route.h"
#include "features/wiki/lists/views/list_views.h"
#include "ui/game/filters/dialog_filters.h"
#include "ui/game/wiki/wiki_samples.h"
#include "ui/kit/theme_colors.h"
#include "ui/shell/ui_samples.h"

namespace {

// The item list as its route opens it, with the item-type filter set and the dialog open on it.
QWidget* itemFiltersSample() {
  SharedColor::assignDefaults();
  // Without loaded sample data the sample is only a label, and none of the steps below run.
  if (!loadWikiSampleData()) return new QLabel("no installed data set");
  AppPersist::init();
  registerListViewFamilies();
  auto items = std::make_shared<ItemsListDelegate>();
  items->init();
  prepareListDelegate(*items, "itemdata", std::nullopt, {{"itemtype", "3"}});
  // Written after prepareListDelegate, so the key is the one the prepared delegate reports.
  AppPersist::write(items->filterKey(), std::int64_t{1});
  auto* page = new PageWikiList(items, std::nullopt, false);
  // The callback holds its own share of the delegate and hands the filters the dialog keeps back
  // to it.
  showDialogFilters(page, items->filterKey(), items->filters,
                    [items](const FilterList& kept) { items->setFilters(kept); });
  return page;
}

}  // namespace

void addListSamples() {
  // Only the builder function is registered here; no widget is built until itemFiltersSample is
  // called through it.
  UiSamples::add("lists.itemdata.filters", &itemFiltersSample);
}
