// The menu of the wiki's first page: every data type the wiki offers, grouped by theme, each
// entry a button with the app:// address it opens (a list of the wiki tab, a facility page or the
// meal simulator in the end drawer, the artian weapon editor). Labels are localised when the menu
// is made, so a page that rebuilds after a language change follows it.
#pragma once

#include <string>
#include <vector>

struct WikiMenuButton {
  bool main = true;  // a main button; false: a smaller sub button
  std::string label;
  std::string url;
};

// One or two buttons side by side; `emptyCell` keeps a lone button to half the row.
struct WikiMenuRow {
  std::vector<WikiMenuButton> buttons;
  bool emptyCell = false;
};

struct WikiMenuGroup {
  std::string title;
  std::vector<WikiMenuRow> rows;
};

// The ten groups in menu order: weapons, armour, monsters, quests, skills, items, companion gear,
// others, facilities, tools.
std::vector<WikiMenuGroup> wikiRootMenu();
