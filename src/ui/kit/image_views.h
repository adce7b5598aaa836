// Views that paint one picture: fitted, nine-sliced or repeated.
#pragma once

#include <QtCore/QMargins>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

#include <optional>

class QPainter;

// How a picture fills its box.
enum class ImageFit { fill, contain, cover, none, scaleDown, fitWidth, fitHeight };

// The target rectangle of a picture of `image` size drawn into `box` with `fit`, centred.
QRectF fittedRect(const QSizeF& image, const QRectF& box, ImageFit fit);

// One picture drawn with a fit, centred. It remembers what it shows, for tests and tools.
class ImageView : public QWidget {
  Q_OBJECT

 public:
  explicit ImageView(QWidget* parent = nullptr);

  void setImage(const QImage& image);
  void setFit(ImageFit fit);
  void setOpacity(qreal opacity);
  // Turned by half a turn (a left ornament made from a right one).
  void setTurned(bool turned);
  // What the view was asked to show: the picture's name and tint.
  void setSource(const QString& name, const std::optional<QColor>& tint);

  const QImage& image() const { return image_; }
  ImageFit fit() const { return fit_; }
  qreal opacity() const { return opacity_; }
  const QString& sourceName() const { return name_; }
  const std::optional<QColor>& tint() const { return tint_; }
  bool hasImage() const { return !image_.isNull(); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {0, 0}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
  QPixmap pixmap_;
  ImageFit fit_ = ImageFit::fill;
  qreal opacity_ = 1.0;
  bool turned_ = false;
  QString name_;
  std::optional<QColor> tint_;
};

// The stretching centre of a nine-slice picture: its left, top, right and bottom edges in
// picture pixels (right and bottom are edges, so the right border is width − right wide).
struct CentreSlice {
  int left, top, right, bottom;
};

// Draws `image` nine-sliced into `target` (any painter transform): the border keeps its size, the
// centre stretches; a target smaller than the borders squeezes them proportionally.
void drawNineSlice(QPainter& painter, const QRectF& target, const QImage& image, const CentreSlice& centre);

// A picture whose border keeps its size while the centre rectangle stretches.
class NineSliceView : public QWidget {
  Q_OBJECT

 public:
  NineSliceView(const QImage& image, const CentreSlice& centre, QWidget* parent = nullptr);
  void setSource(const QString& name, const std::optional<QColor>& tint);
  const QString& sourceName() const { return name_; }
  const std::optional<QColor>& tint() const { return tint_; }
  QMargins borders() const { return borders_; }
  bool hasImage() const { return !pixmap_.isNull(); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {0, 0}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap pixmap_;
  QMargins borders_;
  QString name_;
  std::optional<QColor> tint_;
};

// A picture repeated along the width, at its own height, from the left.
class TiledImageView : public QWidget {
  Q_OBJECT

 public:
  explicit TiledImageView(const QImage& image, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap pixmap_;
};
