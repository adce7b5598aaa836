#include "ui/shell/cover_picture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QPainter>

CoverPicture::CoverPicture(const QString& file, QWidget* parent) : QWidget(parent), picture_(file) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CoverPicture::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QSizeF scaled = QSizeF(picture_.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
  const QRectF target(QPointF((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
  painter.drawPixmap(target, picture_, QRectF(picture_.rect()));
}

QString shellAssetFile(const QString& name) {
  const QString dir = QCoreApplication::applicationDirPath();
  for (const QString& root : {dir + "/../share/ollaro/assets", dir + "/assets", dir + "/../assets",
                              dir + "/../../assets", dir + "/../../../assets"}) {
    if (QFileInfo(root).isDir()) return QDir::cleanPath(root + "/" + name);
  }
  return QString();
}
