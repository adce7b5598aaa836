// The "me" page's bar of three icon tabs: cells of one fixed size with the icon in the middle, the
// current one underlined in the theme's primary colour, laid from the start edge.
#pragma once

#include <QtWidgets/QTabBar>

class MeTabBar : public QTabBar {
  Q_OBJECT

 public:
  explicit MeTabBar(QWidget* parent = nullptr);
  // Adds a tab showing a picture of `icon` (which is then deleted), known by `key`.
  void addIconTab(QWidget* icon, const QString& key);

 protected:
  QSize tabSizeHint(int index) const override;
  QSize minimumTabSizeHint(int index) const override;
  void paintEvent(QPaintEvent* event) override;
};
