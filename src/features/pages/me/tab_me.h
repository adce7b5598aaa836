// The "me" tab: main tab 3, hosting the page stack "me". Its addresses:
//   "/"            the "me" page (saved builds, saved talismans, decoration limits)
//   anything else  the unknown-address page
// The page sits in a responsive host, which gives it the window's width class.
#pragma once

#include <QtWidgets/QWidget>

#include <string>

#include "ui/shell/stack_view.h"

class TabMe : public StackView {
  Q_OBJECT

 public:
  explicit TabMe(QWidget* parent = nullptr);

  // The page for a page address of the "me" stack, with `parent`.
  static QWidget* route(const std::string& url, QWidget* parent);
};

// Puts the "me" tab and the starred-entries page in the shell's view registry.
void registerMeViews();
