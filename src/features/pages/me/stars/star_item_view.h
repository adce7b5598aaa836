// One starred entry on the starred page, drawn as one view: a translucent box with the entry's
// icon on the icon frame, its name shrunk down to fit one line, in developer mode an icon that
// copies a Markdown link to the entry, and the remove icon that unstars it. A tap elsewhere opens
// the entry. The page shows hundreds of these at once, so only the icon is a view of its own (the
// entry decides how its icon is made).
#pragma once

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <functional>

class StarItemView : public QWidget {
  Q_OBJECT

 public:
  struct Actions {
    std::function<void()> open;
    std::function<void()> unstar;
    std::function<void()> copyLink;  // none: no link icon
  };

  // `icon` (the entry's icon view) is taken over; `frame` is the icon frame's picture.
  StarItemView(QWidget* icon, const QString& name, const QImage& frame, Actions actions,
               QWidget* parent = nullptr);

  const QString& name() const { return name_; }
  // Where the remove and link icons are, in this view's coordinates (the link's is empty without
  // one).
  QRect unstarRect() const;
  QRect copyLinkRect() const;
  // The pixel size the name is drawn at in the current width.
  int namePixelSize() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QRect nameRect() const;

  QWidget* icon_;
  QString name_;
  QImage frame_;
  Actions actions_;
  bool pressed_ = false;
};
