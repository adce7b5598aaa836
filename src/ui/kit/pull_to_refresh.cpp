#include "ui/kit/pull_to_refresh.h"

#include <QtCore/QVariantAnimation>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>

#include "ui/kit/standard_icons.h"

namespace {

// A drag shorter than this is still a tap.
constexpr qreal kDragSlop = 8;
// Past the trigger distance the content follows the pointer less and less.
constexpr qreal kOverPullResistance = 0.4;
// Wheel degrees (in eighths, as Qt reports them) to pixels of pull: one notch, 30 pixels.
constexpr qreal kWheelPixelsPerUnit = 0.25;
// The wheel has let go when it has been still this long.
constexpr int kWheelStopMs = 250;
// A wheel turn that was still scrolling the content this recently does not start a pull: the
// flick that brought the content to its top should not refresh it.
constexpr int kWheelSettledMs = 300;
// The property keepDragsOn sets.
constexpr const char* kKeepsDrags = "pullToRefreshKeepsDrags";
constexpr int kSettleMs = 200;
constexpr int kSpinPeriodMs = 1000;

// The pull-to-refresh header's arc, turning while the refresh runs.
struct PullToRefreshStyle {
  qreal arcWidth = 2.2;
  qreal arcInset = 2;  // inside the icon's box
};
constexpr PullToRefreshStyle kPullToRefresh{};

}  // namespace

PullToRefresh::PullToRefresh(QAbstractScrollArea* scroll, Options options, QWidget* parent)
    : QWidget(parent),
      scroll_(scroll),
      options_(std::move(options)),
      header_(new PullToRefreshHeader(options_, this)),
      settle_(new QVariantAnimation(this)) {
  setObjectName("pullToRefresh");
  scroll_->setParent(this);
  header_->lower();
  settle_->setDuration(kSettleMs);
  settle_->setEasingCurve(QEasingCurve::OutCubic);
  connect(settle_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& v) { setOffset(v.toReal()); });
  wheelStop_.setSingleShot(true);
  wheelStop_.setInterval(kWheelStopMs);
  connect(&wheelStop_, &QTimer::timeout, this, &PullToRefresh::letGo);
  resultTimer_.setSingleShot(true);
  connect(&resultTimer_, &QTimer::timeout, this, [this] {
    if (state_ != State::completed && state_ != State::failed) return;
    if (offset_ > 0) {
      settleTo(0);
    } else {
      setState(State::idle);
    }
  });
  connect(settle_, &QVariantAnimation::finished, this, &PullToRefresh::settled);
  // Presses go to the view under the pointer, deep inside the content: only the application sees
  // them all first.
  qApp->installEventFilter(this);
  place();
}

int PullToRefresh::pullOffset() const {
  return qRound(offset_);
}

bool PullToRefresh::atTop() const {
  const QScrollBar* bar = scroll_->verticalScrollBar();
  return bar->value() <= bar->minimum();
}

void PullToRefresh::keepDragsOn(QWidget* view) {
  view->setProperty(kKeepsDrags, true);
}

bool PullToRefresh::onContent(QObject* watched) const {
  auto* widget = qobject_cast<QWidget*>(watched);
  QWidget* viewport = scroll_->viewport();
  if (!widget || !(widget == viewport || viewport->isAncestorOf(widget))) return false;
  for (QWidget* w = widget; w && w != viewport; w = w->parentWidget()) {
    if (w->property(kKeepsDrags).toBool()) return false;
  }
  return true;
}

bool PullToRefresh::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease &&
      type != QEvent::Wheel) {
    return false;
  }
  if (!onContent(watched) || !isVisible()) return false;
  if (type == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    const qreal dy = wheel->angleDelta().y();
    const bool busy = state_ == State::refreshing || state_ == State::completed || state_ == State::failed;
    if (busy) return false;
    if (wheelPull_ <= 0) {
      // Only a turn up that starts with the content at rest at its top begins a pull.
      const bool settled = !lastWheelScroll_.isValid() || lastWheelScroll_.elapsed() > kWheelSettledMs;
      if (dy <= 0 || !atTop() || !settled) {
        if (dy != 0) lastWheelScroll_.start();
        return false;
      }
    }
    wheelPull_ = qMax<qreal>(0, wheelPull_ + dy * kWheelPixelsPerUnit);
    follow(wheelPull_);
    if (wheel->phase() == Qt::ScrollEnd || wheelPull_ <= 0) {
      wheelStop_.stop();
      letGo();
    } else {
      wheelStop_.start();
    }
    return true;
  }
  auto* mouse = static_cast<QMouseEvent*>(event);
  const qreal y = mouse->globalPosition().y();
  if (type == QEvent::MouseButtonPress) {
    tracking_ = mouse->button() == Qt::LeftButton && atTop() && (state_ == State::idle);
    pulling_ = false;
    pressY_ = y;
    return false;
  }
  if (!tracking_) return false;
  if (type == QEvent::MouseMove) {
    if (!(mouse->buttons() & Qt::LeftButton)) return false;
    const qreal dy = y - pressY_;
    if (!pulling_ && dy > kDragSlop) pulling_ = true;
    if (!pulling_) return false;
    follow(qMax<qreal>(0, dy - kDragSlop));
    return true;
  }
  // Release.
  if (mouse->button() != Qt::LeftButton) return false;
  tracking_ = false;
  if (!pulling_) return false;
  pulling_ = false;
  letGo();
  return true;
}

void PullToRefresh::follow(qreal pulled) {
  settle_->stop();
  const qreal trigger = options_.triggerDistance;
  setOffset(pulled <= trigger ? pulled : trigger + (pulled - trigger) * kOverPullResistance);
  setState(pulled >= trigger ? State::canRefresh : State::idle);
}

void PullToRefresh::letGo() {
  wheelPull_ = 0;
  if (state_ == State::canRefresh) {
    setState(State::refreshing);
    settleTo(options_.headerHeight);
    Q_EMIT refreshRequested();
    return;
  }
  if (state_ == State::idle) settleTo(0);
}

void PullToRefresh::refreshCompleted() {
  finish(State::completed);
}

void PullToRefresh::refreshFailed() {
  finish(State::failed);
}

void PullToRefresh::finish(State outcome) {
  // Only a refresh the user pulled for has a header to tell its outcome; the owner's own reloads
  // change nothing here (a pull may be starting meanwhile).
  if (state_ != State::refreshing) return;
  setState(outcome);
  resultTimer_.start(options_.resultShownMs);
}

void PullToRefresh::settleTo(qreal offset) {
  settle_->stop();
  if (qFuzzyCompare(offset_ + 1, offset + 1)) {
    settled();
    return;
  }
  settle_->setStartValue(offset_);
  settle_->setEndValue(offset);
  settle_->start();
}

void PullToRefresh::settled() {
  // The outcome has been shown and the header has folded away.
  if (offset_ <= 0 && (state_ == State::completed || state_ == State::failed)) setState(State::idle);
}

void PullToRefresh::setState(State state) {
  if (state_ == state) return;
  state_ = state;
  header_->setState(state);
  Q_EMIT stateChanged(state);
}

void PullToRefresh::setOffset(qreal offset) {
  offset_ = qMax<qreal>(0, offset);
  place();
}

void PullToRefresh::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void PullToRefresh::place() {
  const int top = pullOffset();
  // The content keeps its full height while it is pulled: its bottom slides out of view instead
  // of the layout changing under the pointer.
  scroll_->setGeometry(0, top, width(), height());
  header_->setGeometry(0, top - options_.headerHeight, width(), options_.headerHeight);
  header_->setVisible(top > 0);
}

// --- PullToRefreshHeader ----------------------------------------------------------------------

PullToRefreshHeader::PullToRefreshHeader(const PullToRefresh::Options& options, QWidget* parent)
    : QWidget(parent), options_(options) {
  setObjectName("pullToRefreshHeader");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  spin_.setInterval(16);
  connect(&spin_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void PullToRefreshHeader::setState(PullToRefresh::State state) {
  state_ = state;
  if (state == PullToRefresh::State::refreshing) {
    clock_.start();
    spin_.start();
  } else {
    spin_.stop();
  }
  update();
}

QString PullToRefreshHeader::text() const {
  return options_.texts[static_cast<std::size_t>(state_)];
}

void PullToRefreshHeader::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QFont font = options_.textStyle.font();
  const QFontMetricsF metrics(font);
  const QString label = text();
  const qreal textWidth = metrics.horizontalAdvance(label);
  const qreal icon = options_.iconSize;
  const qreal total = icon + options_.iconTextSpacing + textWidth;
  const qreal left = (width() - total) / 2;
  const QRectF iconBox(left, (height() - icon) / 2, icon, icon);
  const QColor color = options_.iconColor;
  switch (state_) {
    case PullToRefresh::State::idle:
      paintStandardIcon(p, iconBox, options_.idleIcon, color);
      break;
    case PullToRefresh::State::canRefresh:
      paintStandardIcon(p, iconBox, options_.canRefreshIcon, color);
      break;
    case PullToRefresh::State::refreshing: {
      const qreal turn = clock_.isValid() ? qreal(clock_.elapsed() % kSpinPeriodMs) / kSpinPeriodMs : 0;
      const qreal inset = kPullToRefresh.arcInset;
      p.setPen(QPen(color, kPullToRefresh.arcWidth, Qt::SolidLine, Qt::RoundCap));
      p.drawArc(iconBox.adjusted(inset, inset, -inset, -inset), int(-turn * 360 * 16), 270 * 16);
      break;
    }
    case PullToRefresh::State::completed:
      paintStandardIcon(p, iconBox, StandardIcon::done, color);
      break;
    case PullToRefresh::State::failed:
      paintStandardIcon(p, iconBox, StandardIcon::error, color);
      break;
  }
  p.setFont(font);
  p.setPen(options_.textStyle.colorOr(color));
  p.drawText(QRectF(iconBox.right() + options_.iconTextSpacing, 0, textWidth + 1, height()),
             Qt::AlignLeft | Qt::AlignVCenter, label);
}

#include "moc_pull_to_refresh.cpp"
