// The root layer: the page stack "root", whose page "/" is the main-tab host. Any other address
// in this stack shows the unknown-address page.
#pragma once

#include <QtWidgets/QWidget>

#include "ui/shell/refreshable.h"

class PageNavigator;

class RootPage : public QWidget, public Refreshable {
 public:
  explicit RootPage(QWidget* parent = nullptr);
  PageNavigator* stack() const { return stack_; }
  void refresh() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  PageNavigator* stack_;
};
