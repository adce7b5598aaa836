#include "ui/shell/start_check.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cstdio>
#include <string>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/data/data_path_type.h"
#include "ui/shell/first_frame.h"
#include "ui/shell/startup_probe.h"

namespace {

// A slow CI machine builds the game-data cache in seconds; two minutes means the start is stuck.
constexpr int kWaitMs = 120'000;

void fail(const std::string& line) {
  std::fprintf(stderr, "Start check: %s\n", line.c_str());
  std::fflush(stderr);
  QCoreApplication::exit(1);
}

}  // namespace

bool StartCheck::requested() {
  return qEnvironmentVariable("OLLARO_START_CHECK") == QLatin1String("1");
}

void StartCheck::armIfRequested() {
  if (!requested()) return;
  StartupProbe::enable();
  StartupProbe::onHomePainted = [] {
    const int version = ConfigManager::dataVersion;
    if (ConfigManager::dataSetInUse != DataPathType::BUNDLE || version <= 0) {
      fail("the home view is shown on " + toString(ConfigManager::dataSetInUse) + " version " +
           std::to_string(version) + ", not on the installed data set.");
      return;
    }
    std::printf("Start check: the home view is shown on the installed data set (version %d).\n", version);
    std::fflush(stdout);
    // As the user quits: the window's close waits for the saves, then ends the program.
    QApplication::closeAllWindows();
  };
  QTimer::singleShot(kWaitMs, QCoreApplication::instance(), [] {
    if (StartupProbe::at(StartupProbe::HomePainted) < 0)
      fail("no home view after " + std::to_string(kWaitMs / 1000) + " s.");
  });
}

void StartCheck::closeNoticeIfRequested(QWidget* window, const QString& text) {
  if (!requested()) return;
  // The work is dropped with the window, should the user close it first.
  FirstFrame::after(window, [window, text] {
    std::printf("Start check: a window says: %s\n", text.toUtf8().constData());
    std::fflush(stdout);
    window->close();
  });
}
