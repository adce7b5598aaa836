// The wiki tab: main tab 2, hosting the page stack "wiki". Its addresses:
//   "/"                        the wiki's first page (PageWikiRoot)
//   "list/<table>[/<sub>]?…"   the table's list page, from the list subsystem's route; the
//                              unknown-address page (and one log line) when it serves no list for
//                              the address
//   anything else              the unknown-address page
// Every page sits in a responsive host, which gives it the window's width class. A tap on the
// selected tab goes back to the first page (the shell's tab bar does that for every tab).
#pragma once

#include <QtWidgets/QWidget>

#include <string>

#include "ui/shell/stack_view.h"

class TabWiki : public StackView {
  Q_OBJECT

 public:
  explicit TabWiki(QWidget* parent = nullptr);

  // The page for a page address of the "wiki" stack, with `parent`.
  static QWidget* route(const std::string& url, QWidget* parent);
};
