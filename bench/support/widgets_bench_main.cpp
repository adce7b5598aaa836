// The entry point of the benchmarks that use Qt (bench_ui): one offscreen application (unless the
// caller picked a platform) for every benchmark, around the benchmark runner.
#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>

#include <cstdio>
#include <cstdlib>

#include "base/sdk/core/logger.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Loading pictures and data sets logs a line per file; a benchmark that wants more sets its own level.
  Logger::setRootLevel(LogLevel::WARNING);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Ends at once: the started programs' views and the process-wide caches are not torn down one
  // by one.
  std::fflush(stdout);
  std::_Exit(0);
}
