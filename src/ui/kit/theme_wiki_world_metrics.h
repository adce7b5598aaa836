// The sizes of the wiki's pages about the game world (maps, monsters, quests, items, the meal
// simulator and the facility drawers), as style structs with their defaults.
//
// Like theme_wiki_metrics.h for the wiki's shared rows: a page reads "the map's loot list height" or
// "a meal button's least height" from here instead of writing pixels where it lays itself out. The
// defaults are the pages' usual look; the named instances in `st` are what the pages read.
#pragma once

#include <QtCore/QMargins>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtCore/QtGlobal>

// The frame of a facility drawer: the header with the icon and title, the scrolled body, the back
// button over its lower corner.
struct FacilityDrawerStyle {
  int header = 60;  // the header's height, and its icon frame's side
  int headerIcon = 40;
  int headerGap = 8;  // between the icon frame and the title
  QMargins headerPadding{5, 0, 5, 0};
  int titleTextPx = 18;
  int titleWeight = 700;
  int titleMinTextPx = 12;
  QMargins bodyPadding{5, 5, 5, 0};
  int rowGap = 4;          // between the body's rows
  int endSpace = 60;       // below the last row, where the back button stands
  int footerLift = 5;      // the back button, from the drawer's bottom
  int sectionGap = 4;      // between a section's texts
  int captionTextPx = 14;  // the facility's caption and notes
};

// The rows of the facility drawers: figures, prices, the recipe lines and the collection tables.
struct FacilityRowsStyle {
  int valueTextPx = 12;  // a figure in a row or a table cell
  int valueWeight = 600;
  int grillTextWeight = 400;  // the grill's condition beside a recipe's arrow
  int panelTitleTextPx = 16;  // a bonus panel's title
  int panelTitleWeight = 700;
  int priceTextPx = 12;  // a shop item's outlined price
  int priceWeight = 600;
  qreal priceStroke = 2;
  QMargins pointIndent{4, 0, 0, 0};  // a support-ship item's points
  int entryWidth = 240;              // a shop or pugee row, at the start of its line
  int mixMinWidth = 400;             // a recipe line, scaled down below this
  // The collection tables.
  int headerColumn = 105;
  int countCell = 60;
  int rateCell = 80;
  QMargins collectPadding{0, 0, 0, 4};  // around an item and its table
  int collectGap = 2;                   // between the item and its table
};

// The meal simulator drawer: the header, the tabs, the result's two halves and the button panel.
struct MealDrawerStyle {
  QMargins pagePadding{5, 5, 5, 5};
  int headerHeight = 60;
  QMargins headerPadding{5, 5, 5, 5};
  QSize headerIcon{44, 44};  // the icon frame
  QMargins headerIconInset{4, 4, 4, 4};
  int titleTextPx = 20;
  int titleMinTextPx = 10;
  QMargins tabPadding{12, 8, 12, 8};
  int tabUnderline = 2;
  QMargins backRowPadding{10, 0, 10, 0};
  QMargins tabBodyPadding{0, 5, 0, 5};  // around a tab's result and buttons
  // A line of the result: an icon, the label, the value at the right end.
  int icon = 24;
  QMargins linePadding{2, 2, 2, 2};
  int lineGap = 5;
  int lineWeight = 700;
  int lineMinTextPx = 8;
  int propertyGap = 4;  // between a half's properties
  int skillTipWidth = 120;
  // The result: two halves side by side, or stacked in a narrow window.
  QMargins resultPadding{5, 5, 5, 5};
  int halfMaxWidth = 280;
  int halvesGap = 10;
  // The translucent panel of village or slot buttons.
  QMargins panelPadding{6, 6, 6, 6};
  int panelBorder = 3;
  int panelRadius = 4;
  int buttonExtent = 310;  // a button's tile in the panel's grid
  QMargins buttonPadding{6, 4, 6, 4};
  int buttonGap = 6;
  int buttonMinHeight = 34;
  int buttonMaxWidth = 300;
  int buttonRadius = 3;
  // The food choice dialog and its lines.
  int choiceDialogWidth = 400;
  int choiceLineWidth = 300;
  QMargins choiceLinePadding{4, 2, 4, 2};
};

namespace st {
inline constexpr FacilityDrawerStyle facilityDrawer{};
inline constexpr FacilityRowsStyle facilityRows{};
inline constexpr MealDrawerStyle mealDrawer{};
}  // namespace st
