#include <gtest/gtest.h>

#include <QtCore/QDate>
#include <QtCore/QProcess>
#include <QtWidgets/QApplication>

#include "support/qt_app.h"
#include "support/read_file.h"
#include "support/scratch_folder.h"

namespace {

// Starts the real program without a display, with its per-user folders in a scratch folder.
// Standard output says it runs offscreen and shows nothing below INFO.
TEST(ProgramStart, RunsOffscreenWithANoteAndWritesTheDaysLogFile) {
  testApp<QApplication>();
  const auto root = freshTestFolder();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
  env.insert("XDG_CACHE_HOME", QString::fromStdString((root / "cache").string()));
  env.insert("XDG_DATA_HOME", QString::fromStdString((root / "data").string()));
  env.insert("XDG_CONFIG_HOME", QString::fromStdString((root / "config").string()));
  env.insert("XDG_DOCUMENTS_DIR", QString::fromStdString((root / "documents").string()));

  QProcess program;
  program.setProcessEnvironment(env);
  program.start(OLLARO_PROGRAM, {});
  ASSERT_TRUE(program.waitForStarted(5000));

  const auto log = root / "cache" / "ollaro" / "tmp" /
                   ("app_logs_" + QDate::currentDate().toString("yyyy_MM_dd").toStdString() + ".txt");
  // The flush runs every 3 seconds (allow for a slow machine); the file is created before it is
  // written, so wait for the start-up's last line itself.
  const bool written =
      QTest::qWaitFor([&] { return readWholeFile(log).find("数据下载") != std::string::npos; }, 8000);
  program.kill();
  program.waitForFinished(5000);

  const QString out = QString::fromUtf8(program.readAllStandardOutput());
  EXPECT_TRUE(out.startsWith("No display found: running offscreen.\n")) << out.toStdString();
  ASSERT_TRUE(written);
  // The start-up's print lines go to the log; a user's console stays quiet.
  EXPECT_FALSE(out.contains("Init加载完成")) << out.toStdString();
  EXPECT_NE(readWholeFile(log).find("[启动检查] Init加载完成\n"), std::string::npos);
  EXPECT_TRUE(readWholeFile(log).starts_with("FINE: "));  // the folder look-ups came first
}

}  // namespace
