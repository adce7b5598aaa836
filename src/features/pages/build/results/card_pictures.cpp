#include "features/pages/build/results/card_pictures.h"

#include <QtCore/QCache>
#include <QtCore/QHash>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QPixmapCache>
#include <QtWidgets/QLayout>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <memory>

#include "ui/kit/text_paint.h"

namespace card_pictures {

QImage picture(const QString& key, QSize size, const std::function<QWidget*()>& make) {
  // Icons come in a few hundred kinds; dividers, fold headers and the pin's band come at every
  // width a card takes, so a window dragged wider would add pictures without end: the store keeps
  // a few MB, the least recently used dropped first.
  constexpr qsizetype kStoreBytes = 8 << 20;
  static QCache<QString, QImage> made(kStoreBytes);
  const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
  const QString fullKey = key + QStringLiteral("@%1x%2@%3").arg(size.width()).arg(size.height()).arg(ratio);
  if (const QImage* kept = made.object(fullKey)) return *kept;
  QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  if (const std::unique_ptr<QWidget> source(make ? make() : nullptr); source) {
    source->setAttribute(Qt::WA_DontShowOnScreen);
    source->resize(size);
    QPainter painter(&image);
    source->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
  }
  made.insert(fullKey, new QImage(image), std::max<qsizetype>(image.sizeInBytes(), 1));
  return image;
}

const Hints& wideHints(const QString& key, const std::function<QWidget*()>& make) {
  static QHash<QString, Hints> measured;
  auto it = measured.constFind(key);
  if (it == measured.constEnd()) {
    Hints hints;
    if (const std::unique_ptr<QWidget> source(make ? make() : nullptr); source) {
      hints.hint = source->sizeHint();
      hints.minimum = source->minimumSizeHint();
      hints.policy = source->sizePolicy();
      // What its layout wants along each axis (stretches make a divider grow across).
      if (source->layout()) {
        const Qt::Orientations grows = source->layout()->expandingDirections();
        if (grows & Qt::Horizontal) hints.policy.setHorizontalPolicy(QSizePolicy::Expanding);
        if (grows & Qt::Vertical) hints.policy.setVerticalPolicy(QSizePolicy::Expanding);
      }
    }
    it = measured.insert(key, hints);
  }
  return *it;
}

void paintShared(QPainter& painter, const QRect& area, const QString& key,
                 const std::function<void(QPainter&)>& paint) {
  if (area.width() <= 0 || area.height() <= 0) return;
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  const QString sizedKey = key + QChar(0x1f) + QString::number(area.width()) + 'x' +
                           QString::number(area.height()) + '@' + QString::number(ratio);
  QPixmap picture;
  if (!QPixmapCache::find(sizedKey, &picture)) {
    picture = QPixmap(area.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter q(&picture);
    paint(q);
    q.end();
    QPixmapCache::insert(sizedKey, picture);
  }
  painter.drawPixmap(area.topLeft(), picture);
}

int leastNameWidth(const QString& name, const QFont& font) {
  // Each answer takes a handful of layouts; a few hundred names make the whole store.
  thread_local QHash<QString, int> known;
  const QString key = font.key() + QChar(0x1f) + name;
  if (const auto it = known.constFind(key); it != known.constEnd()) return *it;
  if (known.size() >= 4096) known.clear();
  const int width = leastWrapWidth(name, font, kNameLines);
  known.insert(key, width);
  return width;
}

}  // namespace card_pictures
