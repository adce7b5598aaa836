#include "ui/dialogs/choose_popup.h"

#include <QtCore/QPropertyAnimation>
#include <QtGui/QColor>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include "base/sdk/core/logger.h"
#include "ui/kit/back_button_overrider.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"
#include "ui/shell/app_op.h"
#include "ui/shell/app_root.h"
#include "ui/shell/global_state.h"
#include "ui/shell/overlay_layer.h"

namespace {

constexpr int kPopupSlideMs = 300;

// The chooser's popup: a rounded panel at the bottom of the window.
struct ChoosePopupStyle {
  QColor fill = palette::popupPanel;
  QColor outline = palette::popupPanelLine;
  qreal outlineWidth = 1;
  int margin = 8;  // from the window's edges
  qreal radius = tok::cornerLarge;
};
const ChoosePopupStyle kPopup{};

}  // namespace

ChoosePopup::ChoosePopup(QWidget* content, std::shared_ptr<QPromise<std::optional<int>>> promise)
    : content_(content), promise_(std::move(promise)) {
  setObjectName("choosePopup");
  QPointer<ChoosePopup> self(this);
  // The claim wraps the content, so it is visible exactly while the popup is.
  claim_ = new BackButtonOverrider(
      content_,
      [self] {
        if (self) self->finish(std::nullopt);
        return true;
      },
      this);
  slide_ = new QPropertyAnimation(claim_, "pos", this);
  // The panel behind the content is painted here: it follows the slide.
  connect(slide_, &QPropertyAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

ChoosePopup::~ChoosePopup() {
  // Discarded with its root: the future still completes, with nothing chosen.
  if (!done_) {
    done_ = true;
    promise_->addResult(std::nullopt);
    promise_->finish();
  }
}

ChoosePopup* ChoosePopup::of(const QWidget* inside) {
  for (const QWidget* w = inside; w; w = w->parentWidget()) {
    if (auto* popup = qobject_cast<ChoosePopup*>(const_cast<QWidget*>(w))) return popup;
  }
  return nullptr;
}

bool ChoosePopup::close(const QWidget* inside, std::optional<int> value) {
  ChoosePopup* popup = of(inside);
  if (!popup) return false;
  popup->finish(value);
  return true;
}

void ChoosePopup::finish(std::optional<int> value) {
  if (done_) return;
  done_ = true;
  if (auto* layer = qobject_cast<OverlayLayer*>(parentWidget())) {
    layer->remove(this);
  } else {
    hide();
    deleteLater();
  }
  promise_->addResult(value);
  promise_->finish();
}

QRect ChoosePopup::contentRect() const {
  const int w = std::max(0, width() - 2 * kPopup.margin);
  const int hinted =
      content_->hasHeightForWidth() ? content_->heightForWidth(w) : content_->sizeHint().height();
  const int h = std::min(std::max(hinted, 0), height() - 2 * kPopup.margin);
  return QRect(kPopup.margin, height() - h - kPopup.margin, w, h);
}

void ChoosePopup::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette::scrimPopup);
  // The sheet's panel, in the dialogs' colours: the caller's rows stand on it.
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(kPopup.outline, kPopup.outlineWidth));
  painter.setBrush(kPopup.fill);
  const qreal half = kPopup.outlineWidth / 2;
  painter.drawRoundedRect(QRectF(claim_->geometry()).adjusted(half, half, -half, -half), kPopup.radius,
                          kPopup.radius);
}

void ChoosePopup::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QRect target = contentRect();
  const bool first = event->oldSize().width() <= 0 || event->oldSize().height() <= 0;
  claim_->setGeometry(target);
  if (first && target.height() > 0) {
    // Slides up from below the bottom edge when it first gets its size.
    slide_->setDuration(kPopupSlideMs);
    slide_->setEasingCurve(QEasingCurve::OutCubic);
    slide_->setStartValue(QPoint(target.x(), height()));
    slide_->setEndValue(target.topLeft());
    slide_->start();
  } else if (slide_->state() == QAbstractAnimation::Running) {
    slide_->setEndValue(target.topLeft());
  }
}

void ChoosePopup::mousePressEvent(QMouseEvent* event) {
  pressed_ = true;
  event->accept();
}

void ChoosePopup::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  const bool tap = pressed_ && rect().contains(event->position().toPoint()) &&
                   !claim_->geometry().contains(event->position().toPoint());
  pressed_ = false;
  if (tap) finish(std::nullopt);
}

QFuture<std::optional<int>> AppOp::showChooseDialog(ChooseBuilder builder) {
  auto promise = std::make_shared<QPromise<std::optional<int>>>();
  promise->start();
  QFuture<std::optional<int>> future = promise->future();
  AppRoot* root = GlobalState::instance().contextKey.current();
  QWidget* content = root && builder ? builder() : nullptr;
  if (!root || !content) {
    // No global context (only before the root view is built): nothing is shown or chosen.
    if (!root) consolePrint("show notify failed: context is null.");
    promise->addResult(std::nullopt);
    promise->finish();
    return future;
  }
  root->overlay()->insert(new ChoosePopup(content, promise));
  return future;
}

#include "moc_choose_popup.cpp"
