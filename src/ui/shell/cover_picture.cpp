/*
 * Scales a picture to fill a box, cropping the overflow equally from both sides, and keeps the
 * scaled copy so repaints are plain copies. CoverPainter holds the loaded picture and its last
 * copy; CoverPicture is a widget that paints through one, passing its own size and device pixel
 * ratio. Copies are made through a small cache of the two latest ones, which painters of the same
 * file, size and ratio share. Asset files are located by trying candidate folders next to the
 * program.
 */
#include "ui/shell/cover_picture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <deque>

namespace {

// The picture scaled and cropped to cover `pixels`, from the few made last (the pages' backgrounds
// and the window's are the same picture at the same size).
QPixmap coverOf(const QString& file, const QPixmap& picture, const QSize& pixels, qreal devicePixelRatio) {
  struct Made {
    QString file;
    QSize pixels;
    qreal devicePixelRatio;
    QPixmap cover;
  };
  // Shared by every painter, newest first; only the two most recent copies are kept.
  static std::deque<Made> made;
  for (const Made& m : made) {
    if (m.file == file && m.pixels == pixels && qFuzzyCompare(m.devicePixelRatio, devicePixelRatio))
      return m.cover;
  }
  // For a 400x200 picture over a 100x100 box, the scaled size is 200x100, the origin is (50, 0),
  // and the middle 100x100 is kept.
  const QSize scaledSize = picture.size().scaled(pixels, Qt::KeepAspectRatioByExpanding);
  const QPixmap scaled = picture.scaled(scaledSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  const QPoint origin((scaledSize.width() - pixels.width()) / 2, (scaledSize.height() - pixels.height()) / 2);
  QPixmap cover = scaled.copy(QRect(origin, pixels));
  cover.setDevicePixelRatio(devicePixelRatio);
  made.push_front({file, pixels, devicePixelRatio, cover});
  if (made.size() > 2) made.pop_back();
  return cover;
}

}  // namespace

CoverPainter::CoverPainter(const QString& file) : file_(file), picture_(file) {}

QColor CoverPainter::meanColour() const {
  if (picture_.isNull()) return {};
  // A smooth scale down to one pixel averages every pixel of the picture.
  return picture_.toImage().scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixelColor(0, 0);
}

void CoverPainter::paint(QPainter& painter, const QSize& box, qreal devicePixelRatio) {
  if (picture_.isNull() || box.isEmpty()) return;
  // A box of 100x50 at ratio 1.5 needs 150x75 device pixels; a size that rounds to zero is raised
  // to 1x1.
  const QSize pixels = (QSizeF(box) * devicePixelRatio).toSize().expandedTo(QSize(1, 1));
  // A new copy is taken only when the pixel size or the ratio has changed since the last paint.
  if (scaled_.size() != pixels || !qFuzzyCompare(scaled_.devicePixelRatio(), devicePixelRatio))
    scaled_ = coverOf(file_, picture_, pixels, devicePixelRatio);
  painter.drawPixmap(QPoint(0, 0), scaled_);
}

CoverPicture::CoverPicture(const QString& file, QWidget* parent) : QWidget(parent), painter_(file) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CoverPicture::paintEvent(QPaintEvent*) {
  if (painter_.isNull()) return;
  QPainter painter(this);
  painter_.paint(painter, size(), devicePixelRatioF());
}

QString shellAssetFile(const QString& name) {
  const QString dir = QCoreApplication::applicationDirPath();
  for (const QString& root : {dir + "/../share/ollaro/assets", dir + "/assets", dir + "/../assets",
                              dir + "/../../assets", dir + "/../../../assets"}) {
    // The first candidate folder that exists is chosen even if `name` is not in it; with none, the
    // answer is an empty string.
    if (QFileInfo(root).isDir()) return QDir::cleanPath(root + "/" + name);
  }
  return QString();
}

QString themeBackgroundFile() {
  return shellAssetFile("ui/bg.jpg");
}
