// The stand-in of a tab view or a drawer: it hosts the page stack of its name, whose pages are
// StubPages.
#pragma once

#include <QtWidgets/QWidget>

#include <string>

#include "ui/shell/refreshable.h"

class PageNavigator;

class StubStackView : public QWidget, public Refreshable {
 public:
  StubStackView(const std::string& stackName, QWidget* parent = nullptr);
  PageNavigator* stack() const { return stack_; }
  void refresh() override { refreshDescendants(this); }

 private:
  PageNavigator* stack_;
};
