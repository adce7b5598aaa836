// The drawer's developer page: restart, the server and the patch channel, the resource switch,
// sending the logs, the colour test and the theme colours, the debug mode, clearing the stored
// settings and the downloads, and the service's administrative import. Every row shows only
// while the developer gate is open (the resource switch only in a developer build); the rows sit
// at the bottom, right above the back button. Its texts are for developers and not localised.
#pragma once

#include <QtWidgets/QWidget>

class DrawerList;
class DrawerSubPage;

class PageDrawerDev : public QWidget {
  Q_OBJECT

 public:
  explicit PageDrawerDev(QWidget* parent = nullptr);
  DrawerList* list() const { return list_; }

 private:
  std::vector<QWidget*> buildDevsMenu();

  DrawerList* list_;
  DrawerSubPage* frame_;
};
