// The sub-page layer: the page stack "sub" above the main tabs, holding choosers, lists opened
// for picking and the editors. It starts empty and shows nothing, letting input reach the root
// layer; when it empties again the sub-page depth returns to 0 and every view refreshes, so the
// pages that opened a chooser or editor show what it changed.
#pragma once

#include <QtWidgets/QWidget>

#include "ui/shell/page_navigation_data.h"
#include "ui/shell/refreshable.h"

class PageNavigator;
class ParsedUri;

class SubPage : public QWidget, public Refreshable {
 public:
  explicit SubPage(QWidget* parent = nullptr);
  PageNavigator* stack() const { return stack_; }
  void refresh() override;

  // The page for a sub-page address (the routes of the "sub" host): a list, chooser or editor in
  // the responsive-layout host, or the unknown-address page. "/" gives an empty view.
  static QWidget* route(const PageNavigationData& page, QWidget* parent);
  // The list page of a "list/table[/extra]" address, or with `picking` the chooser of a
  // "choose/usage/table[/extra]" address (at least that many segments); null when the cache holds
  // no such table or nobody registered that chooser. The build tab routes its own choose
  // addresses through it.
  static QWidget* routeList(const ParsedUri& uri, bool picking, QWidget* parent);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void updateVisibility();

  PageNavigator* stack_;
};
