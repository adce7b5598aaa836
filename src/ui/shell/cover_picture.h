// A picture scaled to cover its whole box (cropped, never letterboxed).
#pragma once

#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

class CoverPicture : public QWidget {
 public:
  // A missing file paints nothing.
  explicit CoverPicture(const QString& file, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
};

// The installed asset file below the asset folder ("ui/bg.jpg"): the first existing of
// <program dir>/../share/ollaro/assets, <program dir>/assets and the build tree's assets folder.
QString shellAssetFile(const QString& name);
