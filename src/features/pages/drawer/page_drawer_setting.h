// The drawer's settings page: the interface, data and second data languages (each through a
// bottom sheet of the offered languages), keeping the window on top, and the side of the end
// drawer's floating back button. The page is titled like the menu's groups, its rows follow from
// the top, as on the drawer's other pages.
#pragma once

#include <QtWidgets/QWidget>

#include <string>

class DrawerList;
class DrawerSubPage;

class PageDrawerSetting : public QWidget {
  Q_OBJECT

 public:
  explicit PageDrawerSetting(QWidget* parent = nullptr);

  DrawerList* list() const { return list_; }
  DrawerSubPage* frame() const { return frame_; }

  // What the three language rows open (tests and the rows).
  static void chooseAppLanguage();
  static void chooseDataLanguage();
  static void chooseSecondDataLanguage();

 private:
  std::vector<QWidget*> buildSettingsMenu();

  DrawerList* list_;
  DrawerSubPage* frame_;
};
