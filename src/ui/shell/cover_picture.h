// A picture scaled to cover its whole box (cropped, never letterboxed).
#pragma once

#include <QtGui/QColor>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

// Paints a picture over a box, cropped to cover it. The scaled copy is kept for the box's size and
// the device's resolution, so a repaint (of any part, at any frame) is a plain copy; painters of
// the same picture at the same size share one copy.
class CoverPainter {
 public:
  explicit CoverPainter(const QString& file);
  bool isNull() const { return picture_.isNull(); }
  // The picture's mean colour (invalid when the picture is missing): what stands for it where
  // nothing can be painted yet.
  QColor meanColour() const;
  // Paints over `box` (from its top left); nothing when the picture is missing.
  void paint(QPainter& painter, const QSize& box, qreal devicePixelRatio);

 private:
  QString file_;
  QPixmap picture_;
  QPixmap scaled_;
};

class CoverPicture : public QWidget {
 public:
  // A missing file paints nothing.
  explicit CoverPicture(const QString& file, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  CoverPainter painter_;
};

// The installed asset file below the asset folder ("ui/bg.jpg"): the first existing of
// <program dir>/../share/ollaro/assets, <program dir>/assets and the build tree's assets folder.
QString shellAssetFile(const QString& name);

// The theme's background picture, behind every page.
QString themeBackgroundFile();
