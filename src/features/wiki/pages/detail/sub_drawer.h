// The end drawer's view: the drawer's picture under the page stack "enddrawer", whose pages are
// the wiki's detail pages, the facility pages and the meal simulator.
//
// The drawer is opened and fed only by app://enddrawer addresses (Nav::navigate). Its stack lives
// as long as the drawer is open; closing discards it, so the next address opens a fresh stack of
// the empty first page "/" and that address's page. A back action on the first page above the
// root closes the drawer; on a deeper page it returns to the page below.
//
// Route, per page address (parseEndDrawerUrl): "/" an empty view; a detail address the table's
// detail page (PageWikiDetail over its DetailDelegate); "meals" and the seven facility paths the
// pages EndDrawerPages makes; anything else, and a detail address whose table has no detail page
// or whose id has no row, the unknown-address page, whose back button (and Escape, the system
// back) goes back like a detail page's. Every page but "/" lies in the window's responsive host on
// a panel that shows the drawer's picture and absorbs taps no control takes.
#pragma once

#include <QtWidgets/QWidget>

#include <string>

#include "ui/shell/stack_view.h"

class SubDrawer : public StackView {
  Q_OBJECT

 public:
  explicit SubDrawer(QWidget* parent = nullptr);

  // The view for a page address of the "enddrawer" stack, with `parent`.
  static QWidget* route(const std::string& url, QWidget* parent);
};
