// The frame of the drawer's sub-pages (settings, about, credits, developer): 5 px of padding at
// the left, 10 at the right and the bottom, the page's content filling the height, and under it
// the 48-px bar with the back button, which returns to the menu. Refresh-all runs the content's
// refresh (its rows are built again).
#pragma once

#include <QtWidgets/QWidget>

#include <functional>

#include "ui/shell/refreshable.h"

class DrawerSubPage : public QWidget, public Refreshable {
  Q_OBJECT

 public:
  DrawerSubPage(QWidget* content, std::function<void()> onRefresh, QWidget* parent = nullptr);

  QWidget* content() const { return content_; }
  QWidget* backButton() const { return back_; }
  void refresh() override;

 private:
  QWidget* content_;
  QWidget* back_;
  std::function<void()> onRefresh_;
};
