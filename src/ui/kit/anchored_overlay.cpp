#include "ui/kit/anchored_overlay.h"

#include <QtCore/QEvent>
#include <QtCore/QMetaObject>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

#include "ui/kit/kit_helpers.h"
#include "ui/kit/overlay_host.h"

AnchoredOverlay::AnchoredOverlay(QWidget* child, OverlayBuilder overlayBuilder, QWidget* parent)
    : QWidget(parent), child_(child), overlayBuilder_(std::move(overlayBuilder)) {
  auto* layout = new QVBoxLayout(this);
  kit_detail::flush(layout);
  if (child_) layout->addWidget(child_);
}

AnchoredOverlay::~AnchoredOverlay() {
  removeEntry();
}

void AnchoredOverlay::setShow(bool show) {
  show_ = show;
  scheduleSync();
}

void AnchoredOverlay::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  scheduleSync();
}

void AnchoredOverlay::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // A floating view of a page that is no longer shown would cover the page that replaced it.
  removeEntry();
}

void AnchoredOverlay::scheduleSync() {
  if (syncQueued_) return;
  syncQueued_ = true;
  QMetaObject::invokeMethod(this, &AnchoredOverlay::sync, Qt::QueuedConnection);
}

void AnchoredOverlay::sync() {
  syncQueued_ = false;
  const bool wanted = show_ && isVisible();
  if (!wanted) {
    removeEntry();
    return;
  }
  if (entry_) return;
  auto* entry = new QWidget;
  entry->setAttribute(Qt::WA_NoSystemBackground);
  if (!takesKeyboard_) OverlayHost::markPassive(entry);
  OverlayHost::insertEntry(this, entry);
  entry_ = entry;
  // Measured now, when the entry is built, in the entry's own coordinates.
  const QPointF anchor =
      QPointF(entry->mapFromGlobal(mapToGlobal(QPoint(0, 0)))) + QPointF(width() / 2.0, height() / 2.0);
  if (overlayBuilder_) {
    if (QWidget* view = overlayBuilder_(entry, anchor)) {
      if (view->parentWidget() != entry) view->setParent(entry);
      view->show();
    }
  }
}

void AnchoredOverlay::removeEntry() {
  if (!entry_) return;
  QWidget* entry = entry_;
  entry_ = nullptr;
  OverlayHost::removeEntry(entry);
}

CenterAbout::CenterAbout(QPointF position, QPointF translation, QWidget* child, QWidget* layer)
    : QWidget(layer), position_(position), translation_(translation), child_(child) {
  // This view only carries the placement; the child sits directly in the layer.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFixedSize(0, 0);
  child_->setParent(layer);
  // A change of the child's size hint is posted to its parent, the layer.
  if (layer) layer->installEventFilter(this);
  place();
  child_->show();
}

bool CenterAbout::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::LayoutRequest) place();
  return false;
}

void CenterAbout::place() {
  const QSize size = child_->sizeHint()
                         .expandedTo(child_->minimumSize())
                         .boundedTo(child_->maximumSize())
                         .expandedTo({0, 0});
  const QPointF topLeft =
      position_ + QPointF(translation_.x() * size.width(), translation_.y() * size.height());
  child_->setGeometry(QRect(QPoint(qRound(topLeft.x()), qRound(topLeft.y())), size));
}

#include "moc_anchored_overlay.cpp"
