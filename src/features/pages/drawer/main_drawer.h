// The main drawer: the panel that slides in from the window's start edge, over the table picture,
// holding the page stack "drawer". Its addresses:
//   "/"                the menu page
//   "/settings"        the settings page
//   "/about"           the about page
//   "/dev"             the developer page
//   "/special_thanks"  the credits page
//   anything else      the unknown-address page
// It is 0.9 of the window's width, at most 300. Each opening starts at the menu (the scaffold
// builds a new drawer), and a restart of the view tree builds a new one too.
#pragma once

#include <QtWidgets/QWidget>

#include <string>

#include "ui/shell/stack_view.h"

class MainDrawer : public StackView {
  Q_OBJECT

 public:
  explicit MainDrawer(QWidget* parent = nullptr);

  // The page for an address of the "drawer" stack, with `parent`.
  static QWidget* route(const std::string& url, QWidget* parent);
  // min(0.9 × window width, 300): the start side's drawer panel (DrawerEntry).
  static int widthFor(int windowWidth);
};

// Puts the main drawer in the shell's view registry.
void registerDrawerViews();
