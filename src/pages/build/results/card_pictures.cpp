/*
 * Renders throwaway widgets, made by a caller's builder, into images and keeps them in
 * process-wide tables keyed by the caller's key plus size and pixel ratio, so an icon repeated on
 * many result cards is drawn once and then reused. `picture` owns a static hash of images. `view`
 * shows one of them in a fixed-size ImageView. `wideView` builds the widget once per key to
 * measure its size hints, then returns a CardWidePicture that asks `picture` for an image at
 * whatever size it is painted. `paintShared` does the same through QPixmapCache for code that
 * paints with a QPainter. On a cache hit the builder is never called, so the key must carry
 * everything else that changes the picture.
 */
#include "pages/build/results/card_pictures.h"

#include <QtCore/QHash>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QPixmapCache>
#include <QtWidgets/QLayout>
#include <QtWidgets/QWidget>

#include <memory>

#include "app/kit/image_views.h"

namespace {

// The size hints of what a wide picture's builder makes, measured once per key.
struct Hints {
  QSize hint;
  QSize minimum;
  QSizePolicy policy;
};

// Reports the measured hints to layouts and, on each paint, fetches the picture at its exact
// current size, so every width a layout gives it becomes a separate cache entry.
class CardWidePicture : public QWidget {
 public:
  CardWidePicture(QString key, std::function<QWidget*()> make, const Hints& hints)
      : key_(std::move(key)), make_(std::move(make)), hints_(hints) {
    // Transparent parts of the cached image let the card behind show through.
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(hints_.policy);
  }
  QSize sizeHint() const override { return hints_.hint; }
  QSize minimumSizeHint() const override { return hints_.minimum; }

 protected:
  void paintEvent(QPaintEvent*) override {
    // There is nothing to draw at a zero extent, and returning here keeps empty sizes out of the
    // cache.
    if (width() <= 0 || height() <= 0) return;
    QPainter p(this);
    p.drawImage(QPoint(0, 0), card_pictures::picture(key_, size(), make_));
  }

 private:
  QString key_;
  std::function<QWidget*()> make_;
  Hints hints_;
};

}  // namespace

namespace card_pictures {

QImage picture(const QString& key, QSize size, const std::function<QWidget*()>& make) {
  // Entries are never removed, so each distinct key, size and ratio stays cached until the process
  // ends.
  static QHash<QString, QImage> made;  // a few hundred icons at most, for the process
  // Without a QGuiApplication the ratio falls back to 1.0; the application's ratio is used, not
  // that of the screen a widget is on.
  const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
  // For example, key "skill|x" at 24x24 and ratio 2 becomes "skill|x@24x24@2".
  const QString fullKey = key + QStringLiteral("@%1x%2@%3").arg(size.width()).arg(size.height()).arg(ratio);
  if (const auto it = made.constFind(fullKey); it != made.constEnd()) return *it;
  // The buffer is in physical pixels (24x24 at ratio 2 is 48x48); setting the ratio lets painters
  // keep drawing in the logical 24x24.
  QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  // The unique_ptr deletes the built widget once it has been rendered. A null builder, or a
  // builder that returns null, leaves a transparent image.
  if (const std::unique_ptr<QWidget> source(make ? make() : nullptr); source) {
    // Lets the widget be laid out and rendered without a window ever appearing.
    source->setAttribute(Qt::WA_DontShowOnScreen);
    // Resizing before rendering makes the widget's layout fill the picture size.
    source->resize(size);
    QPainter painter(&image);
    source->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
  }
  // Blank results are cached too, so a failing builder is not retried for the same key.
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

namespace card_pictures {

QWidget* wideView(const QString& key, std::function<QWidget*()> make) {
  // Keyed by the caller's key alone, and never evicted: `make` is called here to measure only on
  // the first request for a key.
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
        // The layout's expanding directions override the widget's own policy on the axes they
        // name.
        const Qt::Orientations grows = source->layout()->expandingDirections();
        if (grows & Qt::Horizontal) hints.policy.setHorizontalPolicy(QSizePolicy::Expanding);
        if (grows & Qt::Vertical) hints.policy.setVerticalPolicy(QSizePolicy::Expanding);
      }
    }
    // When nothing is built, default hints (invalid sizes, default policy) are stored and reused.
    it = measured.insert(key, hints);
  }
  // The widget keeps `make` for later paints at other sizes, so whatever it captures must outlive
  // the view.
  return new CardWidePicture(key, std::move(make), *it);
}

}  // namespace card_pictures

namespace card_pictures {

void paintShared(QWidget& view, const QString& key, const std::function<void(QPainter&)>& paint) {
  if (view.width() <= 0 || view.height() <= 0) return;
  const qreal ratio = view.devicePixelRatioF();
  const QString sizedKey = key + QChar(0x1f) + QString::number(view.width()) + 'x' +
                           QString::number(view.height()) + '@' + QString::number(ratio);
  QPixmap picture;
  // QPixmapCache may evict entries under its size limit, so a miss simply runs `paint` again.
  if (!QPixmapCache::find(sizedKey, &picture)) {
    picture = QPixmap(view.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter q(&picture);
    paint(q);
    // The painter is ended before the pixmap is stored, so the cache holds the finished drawing.
    q.end();
    QPixmapCache::insert(sizedKey, picture);
  }
  QPainter p(&view);
  p.drawPixmap(0, 0, picture);
}

}  // namespace card_pictures
