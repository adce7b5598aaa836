// Hands a background task's result to the interface thread, unless the owner is gone by then.
//
// QFuture::then(context, ...) on a future that finishes in a worker thread reads the context
// from that worker thread, which races with the context's destruction on the interface thread:
// a page disposed while its picture decodes could still be called back. A watcher owned by the
// context lives and dies on the interface thread, so its connection ends with the owner.
#pragma once

#include <QtCore/QFuture>
#include <QtCore/QFutureWatcher>
#include <QtCore/QObject>

#include <utility>

// Calls `done(result)` on `context`'s thread once `future` has finished; never after `context`
// has been destroyed.
template <typename T, typename F>
void whenFinished(QObject* context, QFuture<T> future, F&& done) {
  auto* watcher = new QFutureWatcher<T>(context);
  QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                   [watcher, done = std::forward<F>(done)]() mutable {
                     watcher->deleteLater();
                     done(watcher->result());
                   });
  watcher->setFuture(std::move(future));
}
