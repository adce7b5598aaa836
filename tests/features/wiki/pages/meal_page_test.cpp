// The meal simulator in the running shell, over the default data set: its route, the village
// buttons, the halves of the result by window width, and the custom choices kept in the settings.
#include <QtWidgets/QTabBar>

#include "domain/gamedata/local.h"
#include "domain/wiki/pages/meal_sim.h"
#include "features/wiki/pages/meals/page_end_drawer_meals.h"
#include "ui/dialogs/shared_dialog_common_selection.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_tap_area.h"
#include "wiki_shell_fixture.h"

namespace {

class MealPage : public WikiShellFixture {
 protected:
  PageEndDrawerMeals* openMeals() {
    go("app://enddrawer/meals");
    auto* page = qobject_cast<PageEndDrawerMeals*>(shownIn("enddrawer"));
    EXPECT_NE(page, nullptr);
    return page;
  }
  // The text of the first value cell of the shown result (the duration).
  static QString shownDuration(PageEndDrawerMeals* page) {
    QWidget* left = page->currentView()->findChild<QWidget*>("mealLeftHalf");
    if (!left) return {};
    auto* value = left->findChild<AutoSizeText*>("value");
    return value ? value->text() : QString();
  }
  static std::vector<TapArea*> buttons(PageEndDrawerMeals* page) {
    std::vector<TapArea*> out;
    for (TapArea* area : page->currentView()->findChildren<TapArea*>()) {
      if (area->property("mealButtonText").isValid()) out.push_back(area);
    }
    return out;
  }
};

TEST_F(MealPage, VillageButtonsStandInTheirOrderAndShowTheirRow) {
  startProgram();
  PageEndDrawerMeals* page = openMeals();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->tabBar()->currentIndex(), 0);
  std::vector<TapArea*> shown = buttons(page);
  ASSERT_EQ(shown.size(), 4u);
  // Button order 0, 1, 3, 2: the third button is village button 3, the first one active.
  EXPECT_TRUE(shown[0]->property("mealButtonActive").toBool());
  tap(shown[2]);
  settle();
  EXPECT_EQ(page->villageIndex(), 3);
  const DataTDRow& row = Cache::getTableRowByID("mealdatalifearea", 3);
  EXPECT_EQ(shownDuration(page), QString::fromStdString(MealSim::duration(MealSim::village(row).stats[0])));
  shown = buttons(page);
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_TRUE(shown[2]->property("mealButtonActive").toBool());
  EXPECT_FALSE(shown[0]->property("mealButtonActive").toBool());
}

TEST_F(MealPage, TheHalvesStackBelowSixHundredPixels) {
  startProgram({599, 800});
  PageEndDrawerMeals* page = openMeals();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->stacked());
  page->window()->resize(600, 800);
  settle();
  EXPECT_FALSE(page->stacked());
  QWidget* left = page->currentView()->findChild<QWidget*>("mealLeftHalf");
  QWidget* right = page->currentView()->findChild<QWidget*>("mealRightHalf");
  ASSERT_TRUE(left && right);
  EXPECT_EQ(left->mapTo(page, QPoint()).y(), right->mapTo(page, QPoint()).y());
  EXPECT_LE(left->width(), 280);
}

TEST_F(MealPage, StoredChoicesOutsideTheirListsAreDropped) {
  startProgram();
  AppPersist::write(std::string(MealSim::kSelectionsKey), std::string("99,x"));
  PageEndDrawerMeals* page = openMeals();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->selections(), (MealSelections{-1, 0, -1}));
}

TEST_F(MealPage, ClosingTheSideFoodDialogClearsTheSlotAndSaves) {
  startProgram();
  PageEndDrawerMeals* page = openMeals();
  ASSERT_NE(page, nullptr);
  page->tabBar()->setCurrentIndex(1);
  settle();
  // A first start shows the placeholders and no figures.
  EXPECT_EQ(shownDuration(page), "0:00");
  EXPECT_EQ(page->slotName(2),
            QString::fromStdString(Local::tr("loc_qyrn_seasons", Local::TrOptions{.def = "调味食材"})));

  const int mains = static_cast<int>(page->choiceRows()[1].size());
  ASSERT_GT(mains, 1);
  const int food = std::min(4, mains - 1);
  page->answerSlot(0, 1);
  page->answerSlot(1, food);
  page->answerSlot(2, 0);
  settle();
  page->tapSlot(2);
  settle();
  EXPECT_EQ(page->activeSlot(), 2);
  ASSERT_NE(topDialog(), nullptr);
  auto* dialog = topDialog()->findChild<SharedDialogCommonSelection*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->markedRow(), 0);
  tap(dialog->closeMark());
  settle();
  EXPECT_EQ(page->selections(), (MealSelections{1, food, -1}));
  EXPECT_EQ(AppPersist::readString(std::string(MealSim::kSelectionsKey)),
            "1," + std::to_string(food) + ",-1");
}

TEST_F(MealPage, EveryRandomSkillsLineShowsSkills) {
  // Village meals store a "none" table (0) as their second random table: its line is left out
  // rather than shown as an empty box, and the lines shown each list skills.
  startProgram();
  PageEndDrawerMeals* page = openMeals();
  ASSERT_NE(page, nullptr);
  int lines = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    tap(buttons(page)[i]);
    settle();
    for (QWidget* line : page->currentView()->findChildren<QWidget*>("mealRandomLine")) {
      ++lines;
      EXPECT_FALSE(line->findChildren<QWidget*>("mealSkillLine").isEmpty())
          << line->property("mealRandomLabel").toString().toStdString() << " of village button " << i;
    }
  }
  EXPECT_GT(lines, 0);
}

}  // namespace
