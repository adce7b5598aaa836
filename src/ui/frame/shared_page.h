// The frame of every main page: a 45-high title band with the drawer button on the left and the
// starred-entries button on the right, the update badge on the drawer button's corner, the body
// below the band, and an optional floating view in the bottom start corner. Transparent: the
// window's background picture shows through.
//
// It never rebuilds: refresh-all re-reads the title width and the update badge in place, and the
// body keeps its state.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include "ui/shell/refreshable.h"

class AutoSizeText;

class SharedPage : public QWidget, public Refreshable {
  Q_OBJECT

 public:
  SharedPage(const QString& title, QWidget* body, QWidget* floating = nullptr, QWidget* parent = nullptr);

  // The title's width in a window `windowWidth` wide: W − 150, or 100 when that is not positive.
  static int titleWidth(int windowWidth);
  // The number of set flags among a newer program version and a downloaded data set.
  static int updateCount();
  // The address the starred-entries button opens.
  static constexpr const char* kStarsUrl = "app://sub/my_stars";

  AutoSizeText* title() const { return title_; }
  // Shows another title (a list whose weapon type changed).
  void setTitle(const QString& title);
  QWidget* body() const { return body_; }
  QWidget* floating() const { return floating_; }
  QWidget* drawerButton() const { return drawerButton_; }
  QWidget* starButton() const { return starButton_; }
  // The badge shown now, or nullptr.
  QWidget* badge() const { return badge_; }

  // What the buttons do.
  void openDrawer();
  void toggleStars();

  void refresh() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void place();
  void rebuildBadge();

  AutoSizeText* title_;
  QWidget* body_;
  QPointer<QWidget> floating_;
  QWidget* drawerButton_;
  QWidget* starButton_;
  QPointer<QWidget> badge_;
  int badgeCount_ = -1;
};
