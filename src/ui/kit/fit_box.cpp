#include "ui/kit/fit_box.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsEffect>

namespace {

thread_local bool drawingThroughPainter = false;

}  // namespace

// Paints the child's rendering at the box's scale and offset.
class FitBox::ScaleEffect : public QGraphicsEffect {
 public:
  explicit ScaleEffect(FitBox* box) : box_(box) {}
  QRectF boundingRectFor(const QRectF& rect) const override { return rect; }

 protected:
  void draw(QPainter* painter) override {
    if (!box_->scaled_) return drawSource(painter);
    if (drawingThroughPainter) {
      painter->save();
      painter->translate(box_->offset_);
      painter->scale(box_->scale_, box_->scale_);
      box_->child_->render(painter, QPoint(), QRegion(), QWidget::DrawChildren);
      painter->restore();
      return;
    }
    // The child is rendered through a scaled painter at the device's resolution, so its texts
    // and lines stay sharp (a picture of it at its own size, enlarged, would be blurred).
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QSizeF drawn = QSizeF(box_->child_->size()) * box_->scale_;
    QImage image((drawn * dpr).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    {
      QPainter inside(&image);
      inside.setRenderHint(QPainter::Antialiasing);
      inside.setRenderHint(QPainter::SmoothPixmapTransform);
      inside.scale(box_->scale_, box_->scale_);
      box_->child_->render(&inside, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    painter->drawImage(box_->offset_, image);
  }

 private:
  FitBox* box_;
};

void FitBox::setDrawingThroughPainter(bool on) {
  drawingThroughPainter = on;
}

FitBox::FitBox(QWidget* child, Mode mode, Qt::Alignment alignment, QWidget* parent)
    : QWidget(parent), child_(child), mode_(mode), alignment_(alignment) {
  setAttribute(Qt::WA_TranslucentBackground);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  holder_ = new QWidget(this);
  holder_->setAttribute(Qt::WA_TranslucentBackground);
  child_->setParent(holder_);
  effect_ = new ScaleEffect(this);
  holder_->setGraphicsEffect(effect_);
  child_->installEventFilter(this);
  child_->show();
}

QSize FitBox::nominalSize() const {
  QSize hint = child_->sizeHint().expandedTo(child_->minimumSizeHint()).expandedTo(child_->minimumSize());
  // Laid out at its hinted width, content that wraps (a table of narrow columns with long names)
  // is as high as its lines need, not cut or shrunk to its one-line height.
  if (child_->hasHeightForWidth()) hint.setHeight(qMax(hint.height(), child_->heightForWidth(hint.width())));
  return hint.boundedTo(child_->maximumSize()).expandedTo({1, 1});
}

void FitBox::resizeEvent(QResizeEvent*) {
  place();
}

void FitBox::place() {
  const QSize nominal = nominalSize();
  qreal s =
      qMin(static_cast<qreal>(width()) / nominal.width(), static_cast<qreal>(height()) / nominal.height());
  if (mode_ == Mode::scaleDown) s = qMin<qreal>(s, 1.0);
  if (s <= 0) s = 0;
  scale_ = s;
  const QSizeF shown = QSizeF(nominal) * s;
  qreal x = (width() - shown.width()) / 2, y = (height() - shown.height()) / 2;
  if (alignment_ & Qt::AlignLeft) x = 0;
  if (alignment_ & Qt::AlignRight) x = width() - shown.width();
  if (alignment_ & Qt::AlignTop) y = 0;
  if (alignment_ & Qt::AlignBottom) y = height() - shown.height();
  // At scale 1 the child simply sits at its place and gets its events directly.
  scaled_ = !qFuzzyCompare(s, 1.0);
  holder_->setGeometry(QRect(QPoint(0, 0), nominal.expandedTo(size())));
  if (scaled_) {
    offset_ = QPointF(x, y);
    child_->setGeometry(QRect(QPoint(0, 0), nominal));
  } else {
    offset_ = QPointF();
    child_->setGeometry(QRect(QPointF(x, y).toPoint(), nominal));
  }
  holder_->setAttribute(Qt::WA_TransparentForMouseEvents, scaled_);
  effect_->update();
}

bool FitBox::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::LayoutRequest:
      updateGeometry();
      place();
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      if (forwarding_) return false;
      if (scaled_ && forwardMouse(e)) return true;
      break;
    default:
      break;
  }
  return QWidget::event(e);
}

bool FitBox::eventFilter(QObject* watched, QEvent* e) {
  if (watched == child_ && (e->type() == QEvent::LayoutRequest || e->type() == QEvent::Resize)) {
    if (e->type() == QEvent::LayoutRequest) {
      updateGeometry();
      QMetaObject::invokeMethod(
          this, [this] { place(); }, Qt::QueuedConnection);
    }
  }
  return QWidget::eventFilter(watched, e);
}

bool FitBox::forwardMouse(QEvent* e) {
  auto* me = static_cast<QMouseEvent*>(e);
  if (scale_ <= 0) return false;
  const QPointF inChild = (me->position() - offset_) / scale_;
  QWidget* target = grabbed_;
  if (!target) {
    target = child_->childAt(inChild.toPoint());
    if (!target) target = child_;
  }
  if (e->type() == QEvent::MouseButtonPress) grabbed_ = target;
  // The child is transparent for hit-testing while scaled, not for delivery: events sent to one
  // of its views are delivered and propagate up to the child as usual.
  const QPointF local = target == child_ ? inChild : QPointF(target->mapFrom(child_, inChild.toPoint()));
  QMouseEvent copy(e->type(), local, me->scenePosition(), me->globalPosition(), me->button(), me->buttons(),
                   me->modifiers());
  forwarding_ = true;
  QApplication::sendEvent(target, &copy);
  forwarding_ = false;
  if (e->type() == QEvent::MouseButtonRelease && me->buttons() == Qt::NoButton) grabbed_.clear();
  e->setAccepted(copy.isAccepted());
  return true;
}

#include "moc_fit_box.cpp"
