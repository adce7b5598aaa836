// The build tab: main tab 1, hosting the page stack "build". Its addresses (paths compared
// exactly; a query on a fixed path changes nothing):
//   "/"               the entry page
//   "/searcher"       the search page
//   "/searchextra"    the extra-skill search page
//   "/searchresults"  the results page (ResultsPage below)
//   "choose/usage/main[/sub]"  the chooser registered under usage/main, as the sub-page layer
//                     routes it ("highlight" marks an entry)
//   anything else     the unknown-address page
// Every page but the entry page and the unknown-address page sits in a responsive host, which gives it
// the window's width class.
#pragma once

#include <QtWidgets/QWidget>

#include <string>

#include "ui/shell/stack_view.h"

class TabBuild : public StackView {
  Q_OBJECT

 public:
  explicit TabBuild(QWidget* parent = nullptr);

  // The page for a page address of the "build" stack, with `parent`.
  static QWidget* route(const std::string& url, QWidget* parent);
};

// Puts the build tab in the shell's view registry.
void registerBuildPages();
