#include "ui/kit/press_tooltip.h"

#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QVBoxLayout>

#include "ui/kit/anchored_overlay.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/kit_helpers.h"

namespace {

// How far above the wrapped view's centre the bubble's bottom edge sits.
constexpr qreal kBubbleLift = 15;

}  // namespace

PressTooltip::PressTooltip(QWidget* child, const QString& text, const TooltipOptions& options,
                           QWidget* parent)
    : QWidget(parent), options_(options) {
  setAttribute(Qt::WA_TranslucentBackground);
  overlay_ = new AnchoredOverlay(child, bubbleBuilder(text, options));
  auto* layout = new QVBoxLayout(this);
  kit_detail::flush(layout);
  layout->addWidget(overlay_);
  subscription_ = changed_.controller().listen([this] { overlay_->setShow(shown_); });
  watch(this);
}

PressTooltip::~PressTooltip() = default;

QWidget* PressTooltip::bubble() const {
  QWidget* entry = overlay_->entry();
  return entry ? entry->findChild<QWidget*>(QStringLiteral("tooltipBubble")) : nullptr;
}

AnchoredOverlay::OverlayBuilder PressTooltip::bubbleBuilder(const QString& text,
                                                            const TooltipOptions& options) {
  return [text, options](QWidget* layer, QPointF anchor) -> QWidget* {
    // The bubble only informs: presses go through it to the page below.
    layer->setAttribute(Qt::WA_TransparentForMouseEvents);
    QWidget* bubble = buildBubble(text, options);
    bubble->setObjectName(QStringLiteral("tooltipBubble"));
    return new CenterAbout(anchor - QPointF(0, kBubbleLift), QPointF(-0.5, -1), bubble, layer);
  };
}

QWidget* PressTooltip::buildBubble(const QString& text, const TooltipOptions& options,
                                   const BubbleStyle& style) {
  // The text and one space, in the bubble's text size and colour; the text may carry HTML of its own.
  const QString paragraph =
      QStringLiteral("<p style=\"font-size:%1px;color:%2\">").arg(style.textPx).arg(palette::css(style.text));
  QWidget* label = SharedGame::buildRubyText(paragraph + text + " </p>");

  auto* column = new QWidget();
  column->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(column);
  kit_detail::flush(layout);
  layout->addStretch(1);
  layout->addWidget(label);
  layout->addStretch(1);
  BubbleStyle look = style;
  look.fill = options.bgColor.value_or(style.fill);
  look.border = options.borderColor.value_or(style.border);
  DecoratedBox* box = frameBubble(column, look);
  if (options.width) box->setFixedWidth(*options.width);
  return box;
}

DecoratedBox* PressTooltip::frameBubble(QWidget* content, const BubbleStyle& style) {
  BoxDecoration decoration;
  decoration.fill = style.fill;
  decoration.borderWidth = style.borderWidth;
  decoration.borderColor = style.border;
  decoration.radii = BoxDecoration::all(style.radius);
  return new DecoratedBox(content, decoration, style.padding);
}

void PressTooltip::watch(QObject* object) {
  object->installEventFilter(this);
  for (QObject* child : object->children()) {
    if (child->isWidgetType()) watch(child);
  }
}

bool PressTooltip::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ChildAdded: {
      QObject* child = static_cast<QChildEvent*>(event)->child();
      if (child->isWidgetType()) watch(child);
      break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
      // A press that no view takes travels up through each watched parent; the state below
      // takes each step of the pointer once.
      handlePointer(event);
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void PressTooltip::handlePointer(QEvent* event) {
  const auto* me = static_cast<QMouseEvent*>(event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (me->button() != Qt::LeftButton || down_) return;
      down_ = true;
      downAt_ = me->globalPosition();
      setShown(true);
      return;
    case QEvent::MouseMove:
      if (!down_ || !(me->buttons() & Qt::LeftButton)) return;
      if ((me->globalPosition() - downAt_).manhattanLength() < QApplication::startDragDistance()) return;
      // The press became a drag: no tap any more.
      down_ = false;
      setShown(false);
      return;
    case QEvent::MouseButtonRelease:
      if (me->button() != Qt::LeftButton || !down_) return;
      down_ = false;
      // Never cancelled: an earlier timer also hides a bubble shown again by a later press.
      QTimer::singleShot(options_.duration, this, [this] { setShown(false); });
      return;
    default:
      return;
  }
}

void PressTooltip::mousePressEvent(QMouseEvent* event) {
  // The transparent parts take the press too, so the release comes back here.
  if (event->button() == Qt::LeftButton) return event->accept();
  QWidget::mousePressEvent(event);
}

void PressTooltip::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) return event->accept();
  QWidget::mouseReleaseEvent(event);
}

void PressTooltip::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (down_) {
    down_ = false;
    setShown(false);
  }
}

void PressTooltip::setShown(bool shown) {
  shown_ = shown;
  changed_.rebuild();
}

QWidget* SharedGame::buildTooltip(QWidget* view, const QString& text, const TooltipOptions& options) {
  return new PressTooltip(view, text, options);
}

#include "moc_press_tooltip.cpp"
