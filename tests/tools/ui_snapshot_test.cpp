// The snapshot tool renders every registered view sample offscreen: each run ends by itself, and
// each picture exists, has the asked size and is not blank. The pictures stay in the build
// folder's "shots" for review.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include <deque>
#include <memory>
#include <vector>

#include "support/qt_app.h"

namespace {

constexpr int kRunsAtOnce = 3;
// Far above a sample's usual second: only a run that hangs gets near it.
constexpr int kRunLimitMs = 30000;

QStringList sampleNames() {
  QProcess list;
  list.start(OLLARO_UI_SNAPSHOT, {"--list"});
  if (!list.waitForFinished(kRunLimitMs) || list.exitCode() != 0) return {};
  return QString::fromUtf8(list.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

bool hasMoreThanOneColour(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  const QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (line[x] != first) return true;
    }
  }
  return false;
}

struct SampleRun {
  QString name;
  QString out;
  std::unique_ptr<QProcess> process;
};

TEST(UiSnapshot, EverySampleRendersAPicture) {
  testApp<QGuiApplication>();
  const QStringList names = sampleNames();
  ASSERT_FALSE(names.isEmpty()) << "ui_snapshot --list gave no samples";
  const QString shots = QStringLiteral(OLLARO_BUILD_ROOT "/shots");
  ASSERT_TRUE(QDir().mkpath(shots));

  std::deque<QString> waiting(names.begin(), names.end());
  std::vector<SampleRun> running;
  const auto check = [](SampleRun& run) {
    QProcess& p = *run.process;
    const QString errors = QString::fromUtf8(p.readAllStandardError());
    SCOPED_TRACE(run.name.toStdString() + ": " + errors.toStdString());
    ASSERT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_FALSE(errors.contains("did not settle"));
    const QImage picture(run.out);
    ASSERT_FALSE(picture.isNull()) << "no picture at " << run.out.toStdString();
    EXPECT_EQ(picture.size(), QSize(900, 600));
    EXPECT_TRUE(hasMoreThanOneColour(picture)) << "blank picture";
  };
  while (!waiting.empty() || !running.empty()) {
    while (!waiting.empty() && static_cast<int>(running.size()) < kRunsAtOnce) {
      SampleRun run{waiting.front(), shots + "/" + waiting.front() + ".png", std::make_unique<QProcess>()};
      waiting.pop_front();
      QFile::remove(run.out);
      run.process->start(OLLARO_UI_SNAPSHOT, {"--view", run.name, "--size", "900x600", "--out", run.out});
      running.push_back(std::move(run));
    }
    // The oldest run first: it is the one closest to done.
    SampleRun run = std::move(running.front());
    running.erase(running.begin());
    if (!run.process->waitForFinished(kRunLimitMs)) {
      run.process->kill();
      run.process->waitForFinished();
      ADD_FAILURE() << run.name.toStdString() << ": did not finish";
      continue;
    }
    check(run);
  }
}

}  // namespace
