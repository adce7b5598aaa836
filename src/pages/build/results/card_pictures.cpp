#include "pages/build/results/card_pictures.h"

#include <QtCore/QHash>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

#include <memory>

#include "app/kit/image_views.h"

namespace card_pictures {

QImage picture(const QString& key, QSize size, const std::function<QWidget*()>& make) {
  static QHash<QString, QImage> made;  // a few hundred icons at most, for the process
  const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
  const QString fullKey = key + QStringLiteral("@%1x%2@%3").arg(size.width()).arg(size.height()).arg(ratio);
  if (const auto it = made.constFind(fullKey); it != made.constEnd()) return *it;
  QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  if (const std::unique_ptr<QWidget> source(make ? make() : nullptr); source) {
    source->setAttribute(Qt::WA_DontShowOnScreen);
    source->resize(size);
    QPainter painter(&image);
    source->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
  }
  made.insert(fullKey, image);
  return image;
}

QWidget* view(const QString& key, QSize size, const std::function<QWidget*()>& make) {
  auto* image = new ImageView();
  image->setImage(picture(key, size, make));
  image->setFit(ImageFit::fill);
  image->setFixedSize(size);
  return image;
}

}  // namespace card_pictures
