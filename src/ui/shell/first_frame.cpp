#include "ui/shell/first_frame.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

namespace {

constexpr int kFirstPaintWaitMs = 1000;

// Waits for the view's first paint; the work goes in the next turn, once that frame is flushed
// to the screen.
class FirstPaintWatch : public QObject {
 public:
  FirstPaintWatch(QWidget* view, std::function<void()> then) : QObject(view), then_(std::move(then)) {
    view->installEventFilter(this);
    // A window that is still hidden once this turn is over (it is not about to be shown) has no
    // frame to wait for.
    QTimer::singleShot(0, this, [this, view] {
      if (!view->window()->isVisible()) go();
    });
    QTimer::singleShot(kFirstPaintWaitMs, this, [this] { go(); });
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) QTimer::singleShot(0, this, [this] { go(); });
    return false;
  }

 private:
  void go() {
    if (done_) return;
    done_ = true;
    parent()->removeEventFilter(this);
    auto then = std::move(then_);
    deleteLater();
    if (then) then();
  }

  std::function<void()> then_;
  bool done_ = false;
};

}  // namespace

void FirstFrame::after(QWidget* view, std::function<void()> then) {
  if (view) new FirstPaintWatch(view, std::move(then));
}
