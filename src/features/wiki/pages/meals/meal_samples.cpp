#include "features/wiki/pages/meals/meal_samples.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QTabBar>

#include "features/wiki/pages/meals/page_end_drawer_meals.h"
#include "ui/game/wiki/wiki_samples.h"
#include "ui/kit/shared_image.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/theme_colors.h"
#include "ui/shell/ui_samples.h"

void addMealSamples() {
  // The custom tab with a meal kind, a main food and a side food chosen.
  UiSamples::add(QStringLiteral("meals.custom"), [] {
    if (!SharedColor::assigned()) SharedColor::assignDefaults();
    if (!loadWikiSampleData())
      return static_cast<QWidget*>(new QLabel(QStringLiteral("no installed data set")));
    auto* page = new PageEndDrawerMeals();
    page->tabBar()->setCurrentIndex(1);
    for (int slot = 0; slot < 3; ++slot) page->answerSlot(slot, 0);
    // On the drawer's picture, as the program shows the page.
    auto* stack = new StackBox();
    stack->addBackground(SharedImage::imgTableBGPremium());
    stack->addLayer(page);
    return static_cast<QWidget*>(stack);
  });
}
