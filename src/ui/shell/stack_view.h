// A view that one named page stack fills, over an optional background picture: what the tabs and
// the two drawers are made of. Each of them gives the stack its own route function.
#pragma once

#include <QWidget>
#include <string>

#include "ui/shell/refreshable.h"

class PageNavigator;

class StackView : public QWidget, public Refreshable {
  Q_OBJECT

 public:
  // The page for a page address of the stack, with `parent`.
  using Route = QWidget* (*)(const std::string& url, QWidget* parent);

  // `background` (may be null) is taken over and kept under the stack at the view's size.
  StackView(const std::string& name, Route route, QWidget* background, QWidget* parent);

  PageNavigator* stack() const { return stack_; }

  // Refreshes the stack's pages in place.
  void refresh() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* background_;
  PageNavigator* stack_;
};
