// The meal simulator of the end drawer ("app://enddrawer/meals"): what a meal grants, for the
// village meals and for a meal of the user's own choosing. The custom choices are kept in the
// preferences and restored when the page opens again.
#pragma once

#include <QtWidgets/QWidget>

#include <array>
#include <vector>

#include "domain/wiki/pages/meal_sim.h"

class QStackedWidget;
class QTabBar;

class PageEndDrawerMeals : public QWidget {
  Q_OBJECT

 public:
  explicit PageEndDrawerMeals(QWidget* parent = nullptr);

  // The village tab's buttons in their shown order, as village button numbers (0, 1, 3, 2).
  static constexpr std::array<int, 4> kVillageButtonOrder = {0, 1, 3, 2};

  int villageIndex() const { return villageIndex_; }
  const MealSelections& selections() const { return selections_; }
  int activeSlot() const { return activeSlot_; }
  const MealChoiceRows& choiceRows() const { return choiceRows_; }
  // The name a custom slot shows: its placeholder while nothing is chosen.
  QString slotName(int slot) const;
  // Whether the result halves stand one above the other (a window below 600 wide).
  bool stacked() const { return stacked_; }
  QTabBar* tabBar() const { return tabs_; }
  // The shown tab's view.
  QWidget* currentView() const;

  // What a tap does (the tests call these as the buttons do).
  void tapVillage(int button);
  // Highlights the slot and opens its selection dialog.
  void tapSlot(int slot);
  // A dialog answer for `slot`: the chosen position, −1 for none; stored and saved at once.
  void answerSlot(int slot, int choice);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();
  QWidget* buildVillageTab();
  QWidget* buildCustomTab();
  QWidget* buildResult(const MealResult& meal);
  QWidget* buildSkills(const std::vector<std::int64_t>& skills);
  QWidget* buildSlotButton(int slot);
  QWidget* choiceIcon(int slot, int choice) const;
  QString choiceName(int slot, int choice) const;

  int villageIndex_ = 0;
  MealSelections selections_ = {-1, -1, -1};
  int activeSlot_ = -1;
  MealChoiceRows choiceRows_;
  bool stacked_ = false;
  QTabBar* tabs_ = nullptr;
  QStackedWidget* stack_ = nullptr;
};
