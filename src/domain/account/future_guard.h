// Continuations of the service client's futures on the interface thread, dropped once their
// guard object is gone. A failed future (a reply that did not decode) counts as no result.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QFuture>
#include <QtCore/QPointer>

#include <optional>
#include <utility>

namespace account_futures {

// `fn` gets the future's value, or T{} when it failed (none, false).
template <typename T, typename Fn>
void whenReady(QFuture<T> future, QObject* guard, Fn fn) {
  future.then(QCoreApplication::instance(),
              [guard = QPointer<QObject>(guard), fn = std::move(fn)](QFuture<T> f) {
                if (!guard) return;
                T value{};
                try {
                  value = f.result();
                } catch (...) {
                }
                fn(std::move(value));
              });
}

template <typename Fn>
void whenDone(QFuture<void> future, QObject* guard, Fn fn) {
  future.then(QCoreApplication::instance(),
              [guard = QPointer<QObject>(guard), fn = std::move(fn)](QFuture<void> f) {
                if (!guard) return;
                try {
                  f.waitForFinished();
                } catch (...) {
                }
                fn();
              });
}

}  // namespace account_futures
