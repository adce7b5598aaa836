// Posts the search coordinator's work to the Qt event loop of the interface thread.
#pragma once

#include <QObject>
#include <QPointer>

#include "domain/buildsim/workers/main_loop_poster.h"

class QtMainLoopPoster : public MainLoopPoster {
 public:
  // Tasks run on `context`'s thread, in the order posted; none runs once it is gone.
  explicit QtMainLoopPoster(QObject* context) : context_(context) {}
  void post(std::function<void()> task) override;

 private:
  QPointer<QObject> context_;
};
