#include "ui/sprites/sprite_widget.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include <algorithm>
#include <vector>

#include "ui/kit/animation_ticker.h"
#include "ui/sprites/sprite_pointer_event.h"

namespace {

std::vector<SpriteWidget*>& liveSpriteWidgets() {
  static std::vector<SpriteWidget*> list;
  return list;
}

}  // namespace

SpriteWidget::SpriteWidget(RootNode* root, SpriteBoxTransformMode mode, QWidget* parent)
    : QWidget(parent), box_(std::make_unique<SpriteBox>(root, mode)), tickView_(this) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  box_->onNeedsPaint = [this] {
    update();
    emit repaintRequested();
    // A motion started (or the scene changed) while no frames came: they come again.
    if (!ticking_) startTicks();
  };
  box_->performLayout(size());
  liveSpriteWidgets().push_back(this);
  startTicks();
}

SpriteWidget::~SpriteWidget() {
  std::erase(liveSpriteWidgets(), this);
  box_->detach();
  box_->onNeedsPaint = nullptr;
}

void SpriteWidget::setTickView(QWidget* view) {
  tickView_ = view ? view : this;
  startTicks();
}

void SpriteWidget::startTicks() {
  // A ticker entry cannot be removed from outside: the previous one ends itself at its next call.
  const int generation = ++tickGeneration_;
  ticking_ = true;
  box_->attach();  // a new ticker entry counts its time from 0: the next frame steps by 0
  QPointer<SpriteWidget> self(this);
  AnimationTicker::attach(tickView_, [self, generation](qint64 elapsedMs) {
    if (!self || self->tickGeneration_ != generation) return false;
    self->box_->frame(elapsedMs * 1000);
    // A still scene takes no frames: the clock may stop until a motion starts.
    if (self->box_->hasRunningMotions()) return true;
    self->ticking_ = false;
    return false;
  });
}

bool SpriteWidget::anyVisibleInMotion() {
  return std::any_of(liveSpriteWidgets().begin(), liveSpriteWidgets().end(), [](SpriteWidget* w) {
    return w->tickView_ && w->tickView_->isVisible() && w->box_->hasRunningMotions();
  });
}

void SpriteWidget::paintEvent(QPaintEvent*) {
  // A widget resized while hidden gets its resize event late; paint at the size it has.
  if (box_->size() != QSizeF(size())) box_->performLayout(size());
  QPainter painter(this);
  box_->paint(painter);
}

void SpriteWidget::resizeEvent(QResizeEvent* event) {
  box_->performLayout(size());
  QWidget::resizeEvent(event);
}

void SpriteWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pointerEntry_ = box_->hitTest(event->position());
  pointerDown_ = true;
  box_->handleEvent({SpritePointerEvent::Type::Down, 0, event->position()}, pointerEntry_);
}

void SpriteWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!pointerDown_) return;
  box_->handleEvent({SpritePointerEvent::Type::Move, 0, event->position()}, pointerEntry_);
}

void SpriteWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (!pointerDown_ || event->button() != Qt::LeftButton) return;
  pointerDown_ = false;
  box_->handleEvent({SpritePointerEvent::Type::Up, 0, event->position()}, pointerEntry_);
}

#include "moc_sprite_widget.cpp"
