/*
 * Scroll-wheel picker whose whole state is the hidden vertical scroll bar's value in pixels. Drags
 * set that value directly; releases, taps, wheel turns and arrow keys go through moveTo, which
 * either sets it at once or runs a short eased animation to a multiple of kEntryHeight.
 * placeEntries and scrollContentsBy keep the content widget at bandTop minus that value, so entry
 * i lies under the band when the value is i × kEntryHeight. settle turns the resting value back
 * into an index and calls onSettled only when that index changed. While a snap animation runs, the
 * wheel and key handlers count from its end value, not from current_.
 */
#include "ui/game/filters/wheel_picker.h"

#include <QtCore/QVariantAnimation>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <cmath>

#include "ui/kit/theme_colors.h"

namespace {

// The snap animation's length in milliseconds, used by every animated moveTo.
constexpr int kSnapMs = 150;
// One notch of a mouse wheel.
constexpr int kWheelNotch = 120;

// The band behind the selected entry and its two lines.
struct WheelPickerStyle {
  int bandInset = 1;  // from the viewport's sides
  qreal bandRadius = 3;
  qreal line = 1;
  qreal lineInset = 2;  // from the band's ends
};
constexpr WheelPickerStyle kWheelPickerStyle{};

}  // namespace

WheelPicker::WheelPicker(int count, const EntryBuilder& builder, int initial, QWidget* parent)
    : QAbstractScrollArea(parent),
      content_(new QWidget(viewport())),
      animation_(new QVariantAnimation(this)) {
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setAutoFillBackground(false);
  // A negative count builds no entries rather than failing.
  for (int i = 0; i < std::max(count, 0); ++i) {
    QWidget* entry = builder(i);
    entry->setParent(content_);
    // Entries ignore the mouse, so presses and drags on them reach the picker's own handlers.
    entry->setAttribute(Qt::WA_TransparentForMouseEvents);
    entries_.push_back(entry);
  }
  // The offset runs from 0 to the last entry's offset: 5 entries give 0–80; no entries give 0–0.
  verticalScrollBar()->setRange(0, std::max(0, this->count() - 1) * kEntryHeight);
  verticalScrollBar()->setSingleStep(kEntryHeight);
  // With no entries current_ stays 0, and moveTo later does nothing.
  current_ = std::clamp(initial, 0, std::max(0, this->count() - 1));
  verticalScrollBar()->setValue(current_ * kEntryHeight);
  animation_->setDuration(kSnapMs);
  animation_->setEasingCurve(QEasingCurve::OutCubic);
  // Each animation step writes the scroll bar, which moves the content through scrollContentsBy.
  connect(animation_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& value) { verticalScrollBar()->setValue(value.toInt()); });
  // settle runs only when the animation ends, so the index is reported once per snap, not per
  // frame.
  connect(animation_, &QVariantAnimation::finished, this, [this] { settle(); });
  placeEntries();
}

bool WheelPicker::isSettling() const {
  // True only during a snap animation, not while the user drags.
  return animation_->state() == QAbstractAnimation::Running;
}

QSize WheelPicker::sizeHint() const {
  int width = 0;
  for (const QWidget* entry : entries_) width = std::max(width, entry->sizeHint().width());
  // Wide enough for the widest entry and five entries tall (100 px), so two entries show on each
  // side of the band.
  return {width, 5 * kEntryHeight};
}

QSize WheelPicker::minimumSizeHint() const {
  return {0, kEntryHeight};
}

int WheelPicker::bandTop() const {
  // The band's top, centring one entry: a 100 px viewport gives 40; an odd height rounds down.
  return (viewport()->height() - kEntryHeight) / 2;
}

void WheelPicker::placeEntries() {
  const int width = viewport()->width();
  // The content starts at bandTop minus the offset: with offset 40 and bandTop 40 it sits at 0, so
  // entry 2 (y = 40) is under the band.
  content_->setGeometry(0, bandTop() - verticalScrollBar()->value(), width, count() * kEntryHeight);
  for (int i = 0; i < count(); ++i)
    entries_[static_cast<std::size_t>(i)]->setGeometry(0, i * kEntryHeight, width, kEntryHeight);
}

void WheelPicker::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  placeEntries();
}

// The deltas are ignored; the position is recomputed from the scroll bar, so repeated scrolls
// cannot drift.
void WheelPicker::scrollContentsBy(int, int) {
  content_->move(0, bandTop() - verticalScrollBar()->value());
  viewport()->update();
}

void WheelPicker::paintEvent(QPaintEvent*) {
  // The band behind the selected entry: a light fill between two thin lines.
  const WheelPickerStyle& st = kWheelPickerStyle;
  QPainter painter(viewport());
  painter.setRenderHint(QPainter::Antialiasing);
  // The band spans the viewport width less the inset on each side, one entry high at bandTop; the
  // entries are children and paint over it.
  const QRectF band(st.bandInset, bandTop(), viewport()->width() - 2 * st.bandInset, kEntryHeight);
  QColor fill = SharedColor::contrastColor;
  fill.setAlpha(170);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawRoundedRect(band, st.bandRadius, st.bandRadius);
  QColor line = SharedColor::primaryColor;
  line.setAlpha(90);
  painter.setPen(QPen(line, st.line));
  const QPointF inset(st.lineInset, 0);
  painter.drawLine(band.topLeft() + inset, band.topRight() - inset);
  painter.drawLine(band.bottomLeft() + inset, band.bottomRight() - inset);
}

void WheelPicker::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
  // Stops any snap so the animation no longer writes the offset, and the drag starts from wherever
  // the animation left it.
  animation_->stop();
  dragging_ = true;
  pressY_ = qRound(event->position().y());
  pressOffset_ = verticalScrollBar()->value();
  event->accept();
}

void WheelPicker::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return QAbstractScrollArea::mouseMoveEvent(event);
  // Moving the pointer down lowers the offset, which brings earlier entries under the band; the
  // scroll bar clamps the value to its range.
  verticalScrollBar()->setValue(pressOffset_ - (qRound(event->position().y()) - pressY_));
  event->accept();
}

void WheelPicker::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragging_) return QAbstractScrollArea::mouseReleaseEvent(event);
  dragging_ = false;
  // A tap without a drag on an entry above or below the band moves to that entry.
  const int moved = std::abs(qRound(event->position().y()) - pressY_);
  // Under 4 px of total movement counts as a tap, not a drag.
  if (moved < 4) {
    // Counts rows from the band: with bandTop 40, a tap at y 75 gives floor(35 / 20) = 1, the next
    // entry; a tap at y 30 gives −1, the previous one.
    const int tapped =
        current_ + static_cast<int>(std::floor((event->position().y() - bandTop()) / kEntryHeight));
    moveTo(tapped, true);
  } else {
    snap();
  }
  event->accept();
}

void WheelPicker::wheelEvent(QWheelEvent* event) {
  // Small deltas add up until they reach a notch: three touchpad deltas of 40 make one notch of
  // 120, and the leftover stays for the next event.
  wheelRemainder_ += event->angleDelta().y();
  const int notches = wheelRemainder_ / kWheelNotch;
  wheelRemainder_ -= notches * kWheelNotch;
  if (notches != 0) {
    // During a snap the target index is the animation's end offset / 20, so quick notches add to
    // the pending move instead of restarting from the old entry.
    const int from = isSettling() ? animation_->endValue().toInt() / kEntryHeight : current_;
    moveTo(from - notches, true);
  }
  event->accept();
}

void WheelPicker::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
    // As with the wheel, presses during a snap count from its target entry, so repeated presses
    // add up.
    const int from = isSettling() ? animation_->endValue().toInt() / kEntryHeight : current_;
    moveTo(from + (event->key() == Qt::Key_Down ? 1 : -1), true);
    event->accept();
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

void WheelPicker::snap() {
  const int offset = verticalScrollBar()->value();
  // Rounds to the nearest entry: offset 47 gives 47 / 20 = 2.35, rounded to entry 2 at offset 40.
  moveTo(static_cast<int>(std::lround(static_cast<double>(offset) / kEntryHeight)), true);
}

void WheelPicker::moveTo(int index, bool animated) {
  // A wheel with no entries ignores every move.
  if (count() == 0) return;
  index = std::clamp(index, 0, count() - 1);
  animation_->stop();
  const int target = index * kEntryHeight;
  // An instant move, or one already on target, sets the value and settles at once; settle still
  // reports nothing if the index is unchanged.
  if (!animated || verticalScrollBar()->value() == target) {
    verticalScrollBar()->setValue(target);
    settle();
    return;
  }
  animation_->setStartValue(verticalScrollBar()->value());
  animation_->setEndValue(target);
  animation_->start();
}

void WheelPicker::settle() {
  // Integer division of the resting offset; the clamp keeps the index in range and gives 0 for an
  // empty wheel.
  const int index = std::clamp(verticalScrollBar()->value() / kEntryHeight, 0, std::max(0, count() - 1));
  // Returning to the entry already selected reports nothing.
  if (index == current_) return;
  current_ = index;
  if (onSettled) onSettled(index);
}

#include "moc_wheel_picker.cpp"
