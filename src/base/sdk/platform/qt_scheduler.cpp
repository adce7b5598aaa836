/*
 * Timers are single-shot precise QTimers owned by their handle; destroying or cancelling the
 * handle stops the timer, so the callback never fires afterwards. post queues a function to the
 * application object's thread.
 */
#include "base/sdk/platform/qt_scheduler.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtCore/QTimer>

namespace {

class QtTimerHandle : public ScheduledTimer {
 public:
  // The QTimer has no parent and is made on the calling thread, whose event loop then fires it.
  QtTimerHandle(std::chrono::milliseconds delay, std::function<void()> fire) : timer_(new QTimer()) {
    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::PreciseTimer);
    // With the timer as context, the connection ends when the timer is deleted.
    QObject::connect(timer_, &QTimer::timeout, timer_, [fire = std::move(fire)] { fire(); });
    timer_->start(delay);
  }
  ~QtTimerHandle() override {
    timer_->stop();
    // The handle may be dropped from inside the timer's own callback: delete the QTimer once
    // control is back in the event loop.
    timer_->deleteLater();
  }
  void cancel() override { timer_->stop(); }
  bool isActive() const override { return timer_->isActive(); }
  std::string typeName() const override { return "QTimer"; }

 private:
  QTimer* timer_;
};

}  // namespace

std::unique_ptr<ScheduledTimer> QtScheduler::singleShot(std::chrono::milliseconds delay,
                                                        std::function<void()> fire) {
  return std::make_unique<QtTimerHandle>(delay, std::move(fire));
}

void QtScheduler::post(std::function<void()> fire) {
  QCoreApplication* app = QCoreApplication::instance();
  // Without an application object, the function is dropped and never runs.
  if (!app) return;
  QMetaObject::invokeMethod(app, std::move(fire), Qt::QueuedConnection);
}
