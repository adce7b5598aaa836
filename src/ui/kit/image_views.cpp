/*
 * Paints single pictures in widgets: fitted and centred in a box, nine-sliced so the borders keep
 * their size while the centre stretches, or repeated along the width. fittedRect gives the
 * rectangle ImageView draws into, and drawNineSlice does with any painter the slicing that
 * NineSliceView does through qDrawBorderPixmap. Each view converts its picture to a pixmap once,
 * when it gets it, and paints nothing while that pixmap is null. setSource on both views only
 * records a name and tint for inspection and changes nothing that is drawn.
 */
#include "ui/kit/image_views.h"

#include <QtWidgets/qdrawutil.h>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>

// An empty picture or box gives an empty rectangle. Example: a 100×50 picture in a 200×200 box has
// sx 2 and sy 4; contain scales by 2 to 200×100 at top 50, and cover scales by 4 to 400×200 at
// left −100.
QRectF fittedRect(const QSizeF& image, const QRectF& box, ImageFit fit) {
  if (image.isEmpty() || box.isEmpty()) return {};
  QSizeF size = box.size();
  const qreal sx = box.width() / image.width();
  const qreal sy = box.height() / image.height();
  switch (fit) {
    case ImageFit::fill:
      break;
    case ImageFit::contain:
      size = image * qMin(sx, sy);
      break;
    case ImageFit::cover:
      size = image * qMax(sx, sy);
      break;
    case ImageFit::none:
      size = image;
      break;
    case ImageFit::scaleDown:
      size = image * qMin<qreal>(1.0, qMin(sx, sy));
      break;
    case ImageFit::fitWidth:
      size = image * sx;
      break;
    case ImageFit::fitHeight:
      size = image * sy;
      break;
  }
  // The offsets go negative when the result is larger than the box (cover, none, fitWidth on a
  // tall picture), so the picture overflows equally on both sides.
  const QPointF topLeft(box.left() + (box.width() - size.width()) / 2,
                        box.top() + (box.height() - size.height()) / 2);
  return {topLeft, size};
}

ImageView::ImageView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ImageView::setImage(const QImage& image) {
  image_ = image;
  // The image is kept for image() and sizeHint, and the pixmap is made once here for painting;
  // updateGeometry is needed because the size hint follows the picture.
  pixmap_ = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
  updateGeometry();
  update();
}

void ImageView::setFit(ImageFit fit) {
  fit_ = fit;
  update();
}

void ImageView::setOpacity(qreal opacity) {
  if (qFuzzyCompare(opacity_, opacity)) return;
  opacity_ = opacity;
  update();
}

void ImageView::setTurned(bool turned) {
  turned_ = turned;
  update();
}

// Records only: no repaint, and the shown picture stays as it is.
void ImageView::setSource(const QString& name, const std::optional<QColor>& tint) {
  name_ = name;
  tint_ = tint;
}

QSize ImageView::sizeHint() const {
  return image_.isNull() ? QSize(0, 0) : image_.size();
}

void ImageView::paintEvent(QPaintEvent*) {
  if (pixmap_.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setOpacity(opacity_);
  p.setClipRect(rect());
  // Moving the origin to the bottom-right corner and then rotating by 180 degrees maps the
  // widget's rectangle onto itself, so the same fitted rectangle lands turned in place.
  if (turned_) {
    p.translate(width(), height());
    p.rotate(180);
  }
  p.drawPixmap(fittedRect(pixmap_.size(), rect(), fit_), pixmap_, pixmap_.rect());
}

NineSliceView::NineSliceView(const QImage& image, const CentreSlice& centre, QWidget* parent)
    : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  if (image.isNull()) return;
  pixmap_ = QPixmap::fromImage(image);
  // Example: a 30 px wide picture with centre left 10 and right 20 gets left and right borders of
  // 10 each; clamping keeps a centre outside the picture from giving a negative or oversized
  // border.
  borders_ = QMargins(qBound(0, centre.left, image.width()), qBound(0, centre.top, image.height()),
                      qBound(0, image.width() - centre.right, image.width()),
                      qBound(0, image.height() - centre.bottom, image.height()));
}

void NineSliceView::setSource(const QString& name, const std::optional<QColor>& tint) {
  name_ = name;
  tint_ = tint;
}

QSize NineSliceView::sizeHint() const {
  return pixmap_.isNull() ? QSize(0, 0) : pixmap_.size();
}

void NineSliceView::paintEvent(QPaintEvent*) {
  if (pixmap_.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // A box smaller than the borders squeezes them proportionally instead of overlapping them.
  QMargins b = borders_;
  const int bw = b.left() + b.right(), bh = b.top() + b.bottom();
  // Example: borders of 10 and 10 in a 15 px wide view give left 10·15/20 = 7 and right 8, so the
  // two always add up to the width; bw > 0 keeps the division away from zero.
  if (bw > width() && bw > 0) {
    b.setLeft(b.left() * width() / bw);
    b.setRight(width() - b.left());
  }
  if (bh > height() && bh > 0) {
    b.setTop(b.top() * height() / bh);
    b.setBottom(height() - b.top());
  }
  // The target margins are the squeezed ones and the source margins the original borders, so
  // corners shrink rather than overlap.
  qDrawBorderPixmap(&p, rect(), b, pixmap_, pixmap_.rect(), borders_, QTileRules());
}

void drawNineSlice(QPainter& painter, const QRectF& target, const QImage& image, const CentreSlice& centre) {
  if (image.isNull() || target.isEmpty()) return;
  const qreal iw = image.width(), ih = image.height();
  // Source edges: 0, left, right, width (and the same down).
  const qreal sx[4] = {0, qBound<qreal>(0, centre.left, iw), qBound<qreal>(0, centre.right, iw), iw};
  const qreal sy[4] = {0, qBound<qreal>(0, centre.top, ih), qBound<qreal>(0, centre.bottom, ih), ih};
  // Example: a 30×30 picture with centre 10..20 in a 12 px wide target has left and right 10,
  // scaled by 0.6 to 6 each, so the centre column gets zero width and is skipped below.
  qreal left = sx[1], right = iw - sx[2], top = sy[1], bottom = ih - sy[2];
  if (left + right > target.width() && left + right > 0) {
    const qreal k = target.width() / (left + right);
    left *= k;
    right *= k;
  }
  if (top + bottom > target.height() && top + bottom > 0) {
    const qreal k = target.height() / (top + bottom);
    top *= k;
    bottom *= k;
  }
  const qreal tx[4] = {target.left(), target.left() + left, target.right() - right, target.right()};
  const qreal ty[4] = {target.top(), target.top() + top, target.bottom() - bottom, target.bottom()};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      const QRectF from(sx[c], sy[r], sx[c + 1] - sx[c], sy[r + 1] - sy[r]);
      const QRectF to(tx[c], ty[r], tx[c + 1] - tx[c], ty[r + 1] - ty[r]);
      if (from.width() <= 0 || from.height() <= 0 || to.width() <= 0 || to.height() <= 0) continue;
      painter.drawImage(to, image, from);
    }
  }
}

TiledImageView::TiledImageView(const QImage& image, QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The width expands and the height stays at the picture's own.
  if (!image.isNull()) pixmap_ = QPixmap::fromImage(image);
}

QSize TiledImageView::sizeHint() const {
  return pixmap_.isNull() ? QSize(0, 0) : pixmap_.size();
}

void TiledImageView::paintEvent(QPaintEvent*) {
  if (pixmap_.isNull()) return;
  QPainter p(this);
  // Tiles start at the widget's left edge in one row of the picture's height; anything below it
  // stays unpainted.
  p.drawTiledPixmap(QRect(0, 0, width(), pixmap_.height()), pixmap_);
}

#include "moc_image_views.cpp"
