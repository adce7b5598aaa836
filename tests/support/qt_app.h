// The one application object of a Qt test executable, created on first use, and a way to let
// its event loop run until something happened.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>

#include <functional>

// TApp is QCoreApplication for QtCore tests, QApplication for widget tests.
template <typename TApp = QCoreApplication>
TApp* testApp() {
  static int argc = 1;
  static char name[] = "ollaro_test";
  static char* argv[] = {name, nullptr};
  static TApp* app = new TApp(argc, argv);  // lives for the whole test process
  return app;
}

// Processes events until `done` holds or `timeoutMs` passed; returns whether `done` held.
inline bool processEventsUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
  QDeadlineTimer deadline(timeoutMs);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

// Processes the events already queued (and those they queue) for about `ms` milliseconds; at
// least once, also when the process got the processor back only after the time was up.
inline void processEventsFor(int ms) {
  QDeadlineTimer deadline(ms);
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  } while (!deadline.hasExpired());
}
