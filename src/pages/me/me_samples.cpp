/*
 * Registers four samples: the me page on each of its three tabs, and the stars page in sort mode.
 * Each one is wrapped like a real page, with the background picture in a StackBox and the page in
 * a ResponsiveHost layer above it.
 */
#include "pages/me/me_samples.h"

#include "app/kit/shared_image.h"
#include "app/kit/stack_box.h"
#include "app/kit/theme_colors.h"
#include "app/shell/responsive_host.h"
#include "app/shell/ui_samples.h"
#include "pages/me/page_me_root.h"
#include "pages/stars/page_sub_stars.h"

namespace {

// The view on the window's background picture, as the program shows its pages.
QWidget* onBackground(QWidget* view) {
  // The background goes in first and the page layer on top of it.
  auto* stack = new StackBox();
  stack->addBackground(SharedImage::imgTableBGPremium());
  stack->addLayer(new ResponsiveHost(view));
  return stack;
}

QWidget* meRootOn(int tab) {
  // Default colours are assigned only when none are yet, so a theme already set is kept.
  if (!SharedColor::assigned()) SharedColor::assignDefaults();
  auto* root = new PageMeRoot();
  // The tab numbers follow the sample names: 0 builds, 1 talismans, 2 decorations.
  root->setCurrentTab(tab);
  return onBackground(root);
}

}  // namespace

void addMeSamples() {
  UiSamples::add("me.builds", [] { return meRootOn(0); });
  UiSamples::add("me.talismans", [] { return meRootOn(1); });
  UiSamples::add("me.decorations", [] { return meRootOn(2); });
  UiSamples::add("stars.sort", [] {
    if (!SharedColor::assigned()) SharedColor::assignDefaults();
    auto* page = new PageSubStars();
    // The page is switched into sort mode before it is shown.
    page->toggleSortMode();
    return onBackground(page);
  });
}
