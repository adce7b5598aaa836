/*
 * Shows toasts as ToastBanner children of the app root's window, or of the active window when
 * there is no root. A banner takes the window's width and slides in from above. It slides out
 * after ToastLayer::kShowMs or when swiped up, and deletes itself once out. The AppOp and
 * SharedGame warnings build the content and colour, then pass them to ToastLayer::show.
 */
#include "ui/shell/toast_layer.h"

#include <QtCore/QEvent>
#include <QtCore/QMargins>
#include <QtCore/QPointF>
#include <QtCore/QPropertyAnimation>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsDropShadowEffect>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"
#include "ui/shell/app_op.h"
#include "ui/shell/app_root.h"

namespace {

constexpr int kToastSlideMs = 250;

// The toast: a message banner sliding in from the window's top.
struct ToastStyle {
  QMargins margin{5, 5, 5, 5};           // around the message
  QMargins textPadding{10, 10, 10, 15};  // around the message's text
  int textPx = tok::textLarge;
  qreal shadowBlur = 16;
  QPointF shadowOffset{0, 4};
  int hideOvershoot = 20;  // beyond the window's top when it slides away, so its shadow goes too
};
constexpr ToastStyle kToast{};

QWidget* toastWindow() {
  if (AppRoot* root = AppOp::context()) return root->window();
  // May be null, in which case show drops the content.
  return QApplication::activeWindow();
}

}  // namespace

ToastBanner::ToastBanner(QWidget* content, const QColor& color, QWidget* window)
    : QWidget(window), content_(content), color_(color), slide_(new QPropertyAnimation(this, "pos", this)) {
  setObjectName("toast");
  auto* layout = new QVBoxLayout(this);
  kit_detail::noMargins(layout);
  layout->addWidget(content_);
  auto* shadow = new QGraphicsDropShadowEffect(this);
  shadow->setBlurRadius(kToast.shadowBlur);
  shadow->setOffset(kToast.shadowOffset);
  shadow->setColor(palette::shadowToast);
  setGraphicsEffect(shadow);
  // Window resizes refit the banner through eventFilter.
  window->installEventFilter(this);
  place();
  // Sized first, so this start position hides it just above the top edge.
  move(0, -height());
  show();
  raise();
  slideTo(0, false);
  // The timer is tied to the banner, so it is dropped if the banner is deleted first; dismiss
  // ignores a second call that follows a swipe.
  QTimer::singleShot(ToastLayer::kShowMs, this, &ToastBanner::dismiss);
}

void ToastBanner::place() {
  const int w = parentWidget()->width();
  // A word-wrapped label makes the layout height-for-width, so the height follows the text's lines
  // at this width; it is never below 1 px.
  const int h = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(w) : sizeHint().height();
  resize(w, std::max(h, 1));
}

void ToastBanner::slideTo(int y, bool thenDelete) {
  slide_->stop();
  slide_->setDuration(kToastSlideMs);
  // Starting from the current position lets a slide begin mid-drag or mid-slide without a jump.
  slide_->setStartValue(pos());
  slide_->setEndValue(QPoint(0, y));
  slide_->setEasingCurve(QEasingCurve::OutCubic);
  // Only the latest slide decides whether the banner is deleted when it ends.
  QObject::disconnect(slide_, &QPropertyAnimation::finished, this, nullptr);
  if (thenDelete) connect(slide_, &QPropertyAnimation::finished, this, &QObject::deleteLater);
  slide_->start();
}

void ToastBanner::dismiss() {
  if (dismissing_) return;
  dismissing_ = true;
  slideTo(-height() - kToast.hideOvershoot, true);
}

void ToastBanner::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), color_);
}

void ToastBanner::mousePressEvent(QMouseEvent* event) {
  pressY_ = event->globalPosition().toPoint().y();
  dragStartTop_ = y();
  // Stopping the slide hands the position to the finger, even while the banner is still sliding
  // in.
  slide_->stop();
  event->accept();
}

void ToastBanner::mouseMoveEvent(QMouseEvent* event) {
  if (pressY_ < 0 || dismissing_) return;
  // Only upward: the banner follows the finger up, never below its place.
  const int dy = event->globalPosition().toPoint().y() - pressY_;
  // Example: pressed at global y 100 with the top at 0, the banner sits at -40 when the finger
  // reaches y 60 and stays at 0 at y 130.
  move(0, std::min(0, dragStartTop_ + dy));
}

void ToastBanner::mouseReleaseEvent(QMouseEvent* event) {
  if (pressY_ < 0 || dismissing_) return;
  pressY_ = -1;
  event->accept();
  // Swiped up by a third of its height: gone; otherwise back in place.
  if (-y() > height() / 3) {
    dismiss();
  } else {
    slideTo(0, false);
  }
}

bool ToastBanner::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) place();
  // Never consumes the event, so the window still handles its own resize.
  return false;
}

ToastBanner* ToastLayer::show(QWidget* content, const QColor& color) {
  QWidget* window = toastWindow();
  if (!window) {
    // The banner would have owned the content, so without a window it is deleted here.
    delete content;
    return nullptr;
  }
  return new ToastBanner(content, color, window);
}

std::vector<ToastBanner*> ToastLayer::banners(const QWidget* window) {
  std::vector<ToastBanner*> out;
  if (!window) return out;
  // Children are kept in stacking order, bottom first.
  for (QObject* child : window->children()) {
    auto* banner = qobject_cast<ToastBanner*>(child);
    // Banners already sliding out are skipped; the last entry is the topmost.
    if (banner && !banner->dismissing()) out.push_back(banner);
  }
  return out;
}

void AppOp::showWarning(QWidget* view) {
  showWarning(view, ToastLayer::warningColor());
}

void AppOp::showWarning(QWidget* view, std::optional<QColor> color) {
  // An empty colour means the layer's default; the one-argument form passes the warning colour
  // instead.
  ToastLayer::show(view, color.value_or(ToastLayer::defaultColor()));
}

void SharedGame::showWarning(const QString& text, std::optional<QColor> color) {
  // The column has no parent until ToastLayer::show hands it to a banner or deletes it.
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(kToast.margin);
  QLabel* label = ToastLayer::messageText(text, kToast.textPx);
  label->setObjectName("toastText");
  label->setContentsMargins(kToast.textPadding);
  layout->addWidget(label);
  AppOp::showWarning(column, color);
}

QLabel* ToastLayer::messageText(const QString& text, qreal size) {
  auto* label = new QLabel(text);
  // Plain text shows any markup in the message literally, and word wrap gives the height-for-width
  // that place() relies on.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignCenter);
  TextStyle style;
  style.size = size;
  label->setFont(style.font());
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, palette::textOnDark);
  label->setPalette(palette);
  return label;
}

#include "moc_toast_layer.cpp"
