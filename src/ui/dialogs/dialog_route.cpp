/*
 * Implements DialogRoute and AppOp::showDialogWidget. showDialogWidget finds an overlay layer,
 * from the given widget or else the global root, and inserts a route that takes the view as its
 * child. Views close through pop, which walks up the parent chain to the route. close works only
 * once: it takes the route off the layer, then calls back with the result's action and data, or
 * with -1 and an empty std::any when there is no result.
 */
#include "ui/dialogs/dialog_route.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include "base/sdk/core/logger.h"
#include "ui/shell/app_root.h"
#include "ui/shell/global_state.h"
#include "ui/shell/overlay_layer.h"

namespace {

// Black at 54 %.
const QColor kBarrier(0, 0, 0, 138);

}  // namespace

DialogRoute::DialogRoute(QWidget* view, AppOp::DialogCallback callback, std::optional<QColor> barrier)
    : view_(view), callback_(std::move(callback)), barrier_(barrier.value_or(kBarrier)) {
  setObjectName("dialogRoute");
  // Reparenting makes the route own the view, so the view is destroyed along with the route.
  view_->setParent(this);
  view_->setGeometry(rect());
  view_->show();
}

DialogRoute* DialogRoute::of(const QWidget* inside) {
  for (const QWidget* w = inside; w; w = w->parentWidget()) {
    if (auto* route = qobject_cast<DialogRoute*>(const_cast<QWidget*>(w))) return route;
  }
  return nullptr;
}

bool DialogRoute::pop(const QWidget* inside, std::optional<DialogResult> result) {
  DialogRoute* route = of(inside);
  if (!route) return false;
  route->close(std::move(result));
  return true;
}

void DialogRoute::close(std::optional<DialogResult> result) {
  // This guard turns repeated pop, popRoute or close calls into no-ops, so the callback runs at
  // most once.
  if (closed_) return;
  closed_ = true;
  if (auto* layer = qobject_cast<OverlayLayer*>(parentWidget())) {
    layer->remove(this);
  } else {
    // When the route is not on a layer, deletion is deferred so the route is still valid while the
    // callback below runs.
    hide();
    deleteLater();
  }
  // Moved out first: the callback may open the next dialog, or close this one's caller.
  AppOp::DialogCallback callback = std::move(callback_);
  callback_ = nullptr;
  if (!callback) return;
  if (result) {
    callback(static_cast<int>(result->action()), result->data());
  } else {
    // With no result, for example from popRoute, the callback receives action -1 and no data.
    callback(-1, std::any());
  }
}

void DialogRoute::paintEvent(QPaintEvent*) {
  // A fully transparent barrier skips painting altogether.
  if (barrier_.alpha() > 0) QPainter(this).fillRect(rect(), barrier_);
}

void DialogRoute::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  view_->setGeometry(rect());
}

void DialogRoute::mousePressEvent(QMouseEvent* event) {
  // The barrier takes the tap and does nothing with it.
  event->accept();
}

void AppOp::showDialogWidget(QWidget* view, DialogCallback callback, QWidget* context,
                             std::optional<QColor> color) {
  OverlayLayer* layer = nullptr;
  if (context) {
    layer = OverlayLayer::of(context);
  } else if (AppRoot* root = GlobalState::instance().contextKey.current()) {
    layer = root->overlay();
  }
  if (!layer) {
    consolePrint("show notify failed: context is null.");
    // Without a layer the view is deleted and the callback never runs, so the caller must not use
    // the view after this call.
    delete view;
    return;
  }
  layer->insert(new DialogRoute(view, std::move(callback), color));
}

#include "moc_dialog_route.cpp"
