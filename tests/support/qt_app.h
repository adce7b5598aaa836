// The one application object of a Qt test executable, created on first use. The tests let its
// event loop run with Qt's own QTest::qWait and QTest::qWaitFor, which this header brings along.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>

// TApp is QCoreApplication for QtCore tests, QApplication for widget tests.
template <typename TApp = QCoreApplication>
TApp* testApp() {
  static int argc = 1;
  static char name[] = "ollaro_test";
  static char* argv[] = {name, nullptr};
  static TApp* app = new TApp(argc, argv);  // lives for the whole test process
  return app;
}
