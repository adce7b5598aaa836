// The home tab: main tab 0, hosting the page stack "home". Its addresses:
//   "/"                 the home page (news and event quests)
//   "/news/detail?id=N" the cached article N; the home page when N is not a number or not cached
//   anything else       the unknown-address page
// Every page sits in a responsive host, which gives it the window's width class.
#pragma once

#include <QtWidgets/QWidget>

#include <string>

#include "ui/shell/stack_view.h"

class TabHome : public StackView {
  Q_OBJECT

 public:
  explicit TabHome(QWidget* parent = nullptr);

  // The page for a page address of the "home" stack, with `parent`.
  static QWidget* route(const std::string& url, QWidget* parent);
};

// Puts the home tab in the shell's view registry.
void registerHomeViews();
