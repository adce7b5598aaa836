// A dialog on the overlay layer: a barrier (black at 54 % by default) over the whole window with the dialog's
// view filling it. The barrier never closes it; the view decides what taps and the back action
// do, and closes itself through its route (DialogRoute::pop) with a result or none.
//
// The callback runs exactly once, right after the route left the layer, on the caller's own turn
// of the event loop (no nested loop). A route discarded with its application root (a restart)
// calls nobody back.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <optional>

#include "base/sdk/core/dialog_result.h"
#include "ui/shell/app_op.h"
#include "ui/shell/overlay_route.h"

class DialogRoute : public QWidget, public OverlayRoute {
  Q_OBJECT

 public:
  // `barrier` colours the layer under the dialog (default black at 54 %).
  DialogRoute(QWidget* view, AppOp::DialogCallback callback, std::optional<QColor> barrier = std::nullopt);

  // The route around `inside`, or nullptr ("the route navigator cannot pop").
  static DialogRoute* of(const QWidget* inside);
  // Closes the route around `inside`; false when there is none.
  static bool pop(const QWidget* inside, std::optional<DialogResult> result);

  void close(std::optional<DialogResult> result);
  void popRoute() override { close(std::nullopt); }
  bool isClosed() const { return closed_; }
  QWidget* view() const { return view_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QWidget* view_;
  AppOp::DialogCallback callback_;
  QColor barrier_;
  bool closed_ = false;
};
