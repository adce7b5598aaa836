// The wiki's first page: a menu of every data type the wiki offers, grouped by theme
// (wikiRootMenu), above the global search field.
//
// The groups are cards of their title and rows of one or two buttons (at most 300 wide). In a
// window narrower than 600 they form one column built from the bottom — the weapons just above the
// search field, later groups upwards; from 600 on they form a masonry grid of 2, 3, 4 or 6 columns
// (sm, md, lg, xl) starting at the top. A tap that no control takes ends text entry in the field.
#pragma once

#include <QtWidgets/QWidget>

#include "ui/shell/refreshable.h"

class QScrollArea;
class SharedPage;
class WikiSearchField;

class PageWikiRoot : public QWidget, public Refreshable {
  Q_OBJECT

 public:
  explicit PageWikiRoot(QWidget* parent = nullptr);

  // The number of menu columns for a window `width` wide: 1, 2, 3, 4 or 6.
  static int columnsFor(int width);
  int columns() const { return columns_; }
  QScrollArea* menuScroll() const { return scroll_; }
  // The group cards in menu order.
  QList<QWidget*> groupCards() const;
  WikiSearchField* searchField() const { return field_; }

  // Rebuilds the menu (labels follow the current language), keeping the player's place in it.
  void refresh() override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // `toStart`: a menu of one column opens at its bottom, where it starts.
  void buildMenu(bool toStart = true);
  // The menu rests where it opens: at the bottom of one column, at the top of several.
  bool atStart() const;

  SharedPage* frame_;
  QScrollArea* scroll_;
  WikiSearchField* field_;
  QList<QWidget*> cards_;
  int columns_ = 0;
};
