// Lets queued work of a Qt test run: posted events, deferred deletes and queued notifier events;
// and proof that timers have had their turn, for checks that something did not happen.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtTest/QTest>

inline void settle(int rounds = 5) {
  for (int i = 0; i < rounds; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}

// Runs the event loop until a precise timer of `intervalMs`, started now, has fired `ticks`
// times, then settles. Timers fire in the order they fall due, so any timer of that interval (or
// a shorter one) already running has fired at least `ticks` − 1 times by then, and what it posted
// has run: a positive event that stands for "time went by", however busy the machine is.
inline bool timerTicksPassed(int intervalMs, int ticks = 3) {
  int fired = 0;
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  timer.setInterval(intervalMs);
  QObject::connect(&timer, &QTimer::timeout, [&] { ++fired; });
  timer.start();
  const bool passed = QTest::qWaitFor([&] { return fired >= ticks; }, 60'000);
  timer.stop();
  settle();
  return passed;
}
