// The home page's bar of two inner tabs (news, event quests) sharing the width: the selected one
// underlined and in the theme's primary colour, the other faded. A tap reports its tab every
// time, also the one already selected (the event-quest tab reloads on each tap). Each tab is a
// Tab stop: Tab and Shift+Tab walk them, Space, Enter and Return tap the one the kit's focus ring
// marks, and Left and Right move the ring between them.
#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

class HomeTabBar : public QWidget {
  Q_OBJECT

 public:
  explicit HomeTabBar(const QStringList& labels, QWidget* parent = nullptr);

  int current() const { return current_; }
  void setCurrent(int index);
  const QStringList& labels() const { return labels_; }
  void setLabels(const QStringList& labels);
  // The area of tab `index`.
  QRect tabRect(int index) const;
  // The tab the keyboard's ring marks, or -1 while it shows none.
  int focusedTab() const { return ringShown_ ? focused_ : -1; }

  QSize sizeHint() const override;

 Q_SIGNALS:
  void tapped(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  int indexAt(const QPoint& pos) const;
  void setFocused(int index, bool ring);
  void tap(int index);

  QStringList labels_;
  int current_ = 0;
  int pressed_ = -1;
  int focused_ = -1;
  bool ringShown_ = false;
};
