/*
 * Draws a news picture that loads through the shared remote image cache. The constructor marks the
 * view failed for any address that is not http or https with a host. Otherwise it counts a fetch
 * in a process-wide counter that a busy check reports to UiIdle, and loaded or the destructor
 * takes the count off again. paintEvent clips to rounded corners and draws the error icon, the
 * placeholder or the loaded picture cover-fitted. The scaled loaded picture is kept in scaled_
 * until the size or image changes.
 */
#include "features/pages/home/news_picture.h"

#include <QtCore/QUrl>
#include <QtGui/QColor>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <memory>

#include "ui/kit/image_views.h"
#include "ui/kit/remote_image_cache.h"
#include "ui/kit/shared_image.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"
#include "ui/shell/ui_idle.h"

namespace {

// A news picture: rounded corners, and a mark on a grey box when it cannot be shown.
struct NewsPictureStyle {
  qreal cornerRadius = tok::corner;
  int errorIconSize = 32;
  QColor errorBackground = palette::pictureMissing;
};
const NewsPictureStyle kNewsPictureStyle{};

int& inFlight() {
  // Shared by every picture: it goes up in the constructor and down once per fetch when loading
  // ends, in loaded or in the destructor.
  static int count = 0;
  return count;
}

const QImage& placeholderImage() {
  // Made once, on first use; the temporary view is freed after its image is taken.
  static const QImage image = [] {
    std::unique_ptr<ImageView> view(SharedImage::imgPlaceholder());
    return view->image();
  }();
  return image;
}

bool fetchable(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  // A relative or host-less address is refused before any fetch.
  return url.isValid() && (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

}  // namespace

NewsPicture::NewsPicture(const QString& url, QWidget* parent) : QWidget(parent) {
  setObjectName("newsPicture");
  // Mouse events pass through to the widget beneath, so a press on the picture reaches the card.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // The busy check is registered once per process, when the first picture is made.
  static const bool registered = [] {
    UiIdle::addBusyCheck([] { return inFlight() > 0; });
    return true;
  }();
  (void)registered;
  // StrictMode leaves a malformed address invalid instead of repairing it, so fetchable refuses
  // it.
  const QUrl address(url.trimmed(), QUrl::StrictMode);
  if (!fetchable(address)) {
    status_ = Status::failed;
    return;
  }
  ++inFlight();
  // Counted before the fetch starts, matching the decrement in loaded.
  RemoteImageCache::instance().fetch(address, this, [this](const QImage& image) { loaded(image); });
}

NewsPicture::~NewsPicture() {
  // The cache calls no one back once this view is gone.
  if (status_ == Status::loading) --inFlight();
}

int NewsPicture::loadsInFlight() {
  return inFlight();
}

void NewsPicture::loaded(const QImage& image) {
  // The status check keeps a second callback from taking the count down twice.
  if (status_ == Status::loading) --inFlight();
  // A null image means the fetch failed, and the error box shows instead.
  status_ = image.isNull() ? Status::failed : Status::loaded;
  image_ = image;
  // Dropping the scaled copy makes the next paint rescale the new image.
  scaled_ = QPixmap();
  update();
}

void NewsPicture::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The scaled copy belongs to the old size; the next paint remakes it.
  scaled_ = QPixmap();
}

void NewsPicture::paintEvent(QPaintEvent*) {
  const NewsPictureStyle& style = kNewsPictureStyle;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath clip;
  clip.addRoundedRect(QRectF(rect()), style.cornerRadius, style.cornerRadius);
  p.setClipPath(clip);
  if (status_ == Status::failed) {
    p.fillRect(rect(), style.errorBackground);
    // The icon shrinks with a small view: a 20-high box gets a 20-pixel icon, centred.
    const int side = std::min({style.errorIconSize, width(), height()});
    const QRectF box((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    paintStandardIcon(p, box, StandardIcon::brokenImage, SharedColor::contrastColor);
    return;
  }
  const QImage& source = status_ == Status::loaded ? image_ : placeholderImage();
  // Nothing is drawn for a null image or an empty box.
  if (source.isNull() || width() <= 0 || height() <= 0) return;
  // Only the loaded picture is cached. Its size is in device pixels, so at ratio 2 a 100×60 view
  // needs a 200×120 pixmap, and a change of ratio also rebuilds it.
  if (scaled_.size() != size() * devicePixelRatioF() && status_ == Status::loaded) {
    // Cover: the picture fills the box, what sticks out is cut off.
    const QRectF target = fittedRect(source.size(), QRectF(rect()), ImageFit::cover);
    QPixmap pixmap(size() * devicePixelRatioF());
    pixmap.setDevicePixelRatio(devicePixelRatioF());
    pixmap.fill(Qt::transparent);
    QPainter into(&pixmap);
    into.setRenderHint(QPainter::SmoothPixmapTransform);
    into.drawImage(target, source);
    scaled_ = pixmap;
  }
  if (status_ == Status::loaded) {
    p.drawPixmap(0, 0, scaled_);
  } else {
    // The placeholder is scaled afresh on each paint, not cached.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(fittedRect(source.size(), QRectF(rect()), ImageFit::cover), source);
  }
}

#include "moc_news_picture.cpp"
