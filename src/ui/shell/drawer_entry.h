// A drawer on the overlay layer: a dimming scrim over the window and a panel that slides in from
// the start or the end edge holding the drawer's view. Tapping the scrim closes it; closing
// slides the panel out and removes the entry, discarding the view and its page stack. From the end
// of its slide in to the start of its slide out it covers the views under the overlay layer
// (OverlayLayer::setCovering), which then draw nothing.
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QVariantAnimation;

class DrawerEntry : public QWidget {
  Q_OBJECT

 public:
  enum class Side { Start, End };

  explicit DrawerEntry(Side side, QWidget* parent = nullptr);

  // The panel the drawer's view is built in, and the view placed in it (taken).
  QWidget* panel() const { return panel_; }
  void setView(QWidget* view);

  Side side() const { return side_; }
  QWidget* view() const { return view_; }
  // False from the moment closing starts.
  bool isOpen() const { return open_; }
  // Whether the panel is sliding in or out.
  bool sliding() const;
  // Slides in (done on insertion into a layer).
  void open();
  // Slides out, then leaves the overlay layer.
  void close();
  // The panel's width for a window width. The main drawer (start side) takes 90 % of the window up
  // to 300; the end drawer, which holds the wiki's detail and facility
  // pages, takes 90 % of the window up to 600.
  static int panelWidth(Side side, int windowWidth);

 Q_SIGNALS:
  void closed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void place();

  Side side_;
  QPointer<QWidget> view_;
  QWidget* panel_;
  QVariantAnimation* slide_;
  double progress_ = 0;  // 0 closed, 1 open
  bool open_ = true;
};
