// The home page's bar of two inner tabs (news, event quests) sharing the width: the selected one
// underlined and in the theme's primary colour, the other faded. A tap reports its tab every
// time, also the one already selected (the event-quest tab reloads on each tap).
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

  QSize sizeHint() const override;

 Q_SIGNALS:
  void tapped(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int indexAt(const QPoint& pos) const;

  QStringList labels_;
  int current_ = 0;
  int pressed_ = -1;
};
