// The offscreen application that bench_ui's entry point (widgets_bench_main.cpp) makes for every
// benchmark.
#pragma once

#include <QtWidgets/QApplication>

inline QApplication& application() {
  return *qApp;
}
