#include "features/pages/me/me_samples.h"

#include <functional>

#include "features/pages/me/collection_page.h"
#include "features/pages/me/page_me_root.h"
#include "features/pages/me/stars/page_sub_stars.h"
#include "ui/kit/controls_search_bar.h"
#include "ui/kit/shared_image.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/theme_colors.h"
#include "ui/shell/responsive_host.h"
#include "ui/shell/ui_samples.h"

namespace {

// The view on the window's background picture, as the program shows its pages.
QWidget* onBackground(QWidget* view) {
  auto* stack = new StackBox();
  stack->addBackground(SharedImage::imgTableBGPremium());
  stack->addLayer(new ResponsiveHost(view));
  return stack;
}

QWidget* meRootOn(int tab) {
  if (!SharedColor::assigned()) SharedColor::assignDefaults();
  auto* root = new PageMeRoot();
  root->setCurrentTab(tab);
  return onBackground(root);
}

// The "me" page on `tab` with that page put in a mode by `prepare`.
QWidget* meRootIn(int tab, const std::function<void(CollectionPage&)>& prepare) {
  QWidget* view = meRootOn(tab);
  if (CollectionPage* page = view->findChild<PageMeRoot*>()->page(tab)) prepare(*page);
  return view;
}

}  // namespace

void addMeSamples() {
  UiSamples::add("me.builds", [] { return meRootOn(0); });
  // Select mode with the first two builds selected, and search mode with a filter typed.
  UiSamples::add("me.builds.select", [] {
    return meRootIn(0, [](CollectionPage& page) {
      page.tapSelect();
      for (std::size_t i = 0; i < 2 && i < page.shownIds().size(); ++i) page.tapItem(page.shownIds()[i]);
    });
  });
  UiSamples::add("me.talismans.search", [] {
    return meRootIn(1, [](CollectionPage& page) {
      page.tapSearch();
      page.searchBar()->setText("a");
      page.setSearchText("a");
    });
  });
  UiSamples::add("me.talismans", [] { return meRootOn(1); });
  UiSamples::add("me.decorations", [] { return meRootOn(2); });
  UiSamples::add("stars.sort", [] {
    if (!SharedColor::assigned()) SharedColor::assignDefaults();
    auto* page = new PageSubStars();
    page->toggleSortMode();
    return onBackground(page);
  });
}
