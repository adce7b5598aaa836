// A future and the one place that completes it, for the asynchronous operations of the service
// client. Copies share the same promise.
#pragma once

#include <QtCore/QFuture>
#include <QtCore/QPromise>

#include <exception>
#include <memory>

template <typename T>
class Completion {
 public:
  Completion() : promise_(std::make_shared<QPromise<T>>()) { promise_->start(); }
  QFuture<T> future() const { return promise_->future(); }
  void finish(T value) const {
    promise_->addResult(std::move(value));
    promise_->finish();
  }
  void fail(std::exception_ptr error) const {
    promise_->setException(error);
    promise_->finish();
  }

 private:
  std::shared_ptr<QPromise<T>> promise_;
};

template <>
class Completion<void> {
 public:
  Completion() : promise_(std::make_shared<QPromise<void>>()) { promise_->start(); }
  QFuture<void> future() const { return promise_->future(); }
  void finish() const { promise_->finish(); }
  void fail(std::exception_ptr error) const {
    promise_->setException(error);
    promise_->finish();
  }

 private:
  std::shared_ptr<QPromise<void>> promise_;
};
