/*
 * Queues each task onto the context's thread; once the context is destroyed, tasks are dropped.
 */
#include "app/search/qt_main_loop_poster.h"

#include <QMetaObject>

void QtMainLoopPoster::post(std::function<void()> task) {
  QObject* context = context_.data();
  if (context == nullptr) return;
  QMetaObject::invokeMethod(context, std::move(task), Qt::QueuedConnection);
}
