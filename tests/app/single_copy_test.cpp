// One running copy of the real program per user (per configuration folder), with real processes
// on scratch home folders: a second start shows the first one's window and ends without changing
// a file of the user's; a copy killed mid-run leaves nothing that keeps the next start out; and
// another user's start is not kept out. Each process has a cache folder (and so a log file) of
// its own, so that what a process wrote can be told apart.
#include <QtCore/QDate>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtWidgets/QApplication>

#include <signal.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "support/qt_app.h"
#include "support/read_file.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kStartMs = 60000;

// The program on a home folder, its cache folder its own.
struct Program {
  Program(const fs::path& home, const fs::path& cache) : cache(cache) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                             "XDG_DOCUMENTS_DIR"}) {
      env.remove(name);
    }
    env.insert("HOME", QString::fromStdString(home.string()));
    env.insert("XDG_CACHE_HOME", QString::fromStdString(cache.string()));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    clock.start();
    process.start(OLLARO_PROGRAM, {});
    EXPECT_TRUE(process.waitForStarted(10000));
  }
  ~Program() {
    if (process.state() != QProcess::NotRunning) {
      process.kill();
      process.waitForFinished(10000);
    }
  }

  fs::path logFile() const {
    return cache / "ollaro" / "tmp" /
           ("app_logs_" + QDate::currentDate().toString("yyyy_MM_dd").toStdString() + ".txt");
  }
  // Its start-up's last line is in its log file (flushed every 3 seconds).
  bool waitUntilUp() {
    return QTest::qWaitFor([&] { return readWholeFile(logFile()).find("数据下载") != std::string::npos; }, kStartMs);
  }
  bool waitToSay(const char* text) {
    return QTest::qWaitFor(
        [&] {
          out += process.readAllStandardOutput();
          return out.contains(text);
        },
        kStartMs);
  }
  bool waitToEnd() {
    return QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, kStartMs);
  }
  bool running() const { return process.state() == QProcess::Running; }

  fs::path cache;
  QProcess process;
  QByteArray out;
  QElapsedTimer clock;
};

constexpr const char* kBroughtToFront = "another start for this user: the window is brought to the front";
constexpr const char* kAlreadyRunning = "Already running for this user: its window is brought to the front.";

// Every file below `folder` with its bytes and its modification time.
std::map<std::string, std::pair<std::string, fs::file_time_type>> filesBelow(const fs::path& folder) {
  std::map<std::string, std::pair<std::string, fs::file_time_type>> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files[entry.path().string()] = {readWholeFile(entry.path()), entry.last_write_time()};
  }
  return files;
}

// Started twice, both copies wrote the preferences and the kept record of unsent changes from their
// own memory, and whichever wrote last erased the other's changes.
TEST(SingleCopy, ASecondStartShowsTheFirstAndChangesNothing) {
  testApp<QApplication>();
  const fs::path root = freshTestFolder();
  // What a user has: settings, and changes for an account's next sign-in.
  const fs::path config = root / "home" / ".config" / "ollaro";
  fs::create_directories(config);
  std::ofstream(config / "preferences.json") << R"({"il":"en","dl":"en","sdl":"en"})";
  std::ofstream(config / "unsent_saves.json") << R"({"42":{"wikis":{"changed":["app://enddrawer/detail/itemdata?id=2"]}}})";
  Program first(root / "home", root / "cache1");
  ASSERT_TRUE(first.waitUntilUp());
  const auto before = filesBelow(config);
  ASSERT_TRUE(before.contains((config / "unsent_saves.json").string()));

  Program second(root / "home", root / "cache2");
  ASSERT_TRUE(second.waitToEnd()) << "the second start runs on";
  std::printf("the second start ended after %lld ms\n", static_cast<long long>(second.clock.elapsed()));
  EXPECT_EQ(second.process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.process.exitCode(), 0);
  EXPECT_TRUE(second.waitToSay(kAlreadyRunning)) << second.out.toStdString();
  EXPECT_TRUE(first.waitToSay(kBroughtToFront)) << first.out.toStdString();
  // Nothing of the user's changed, and the second start has no log file.
  EXPECT_EQ(filesBelow(config), before);
  EXPECT_FALSE(fs::exists(second.logFile()));
  EXPECT_TRUE(first.running());

  // Another user (another configuration folder) starts a copy of their own.
  Program other(root / "other_home", root / "cache3");
  EXPECT_TRUE(other.waitUntilUp());
  EXPECT_TRUE(other.running());
  EXPECT_TRUE(first.running());
  EXPECT_FALSE(first.out.contains("Already running"));
}

// A killed copy (a crash, a power cut) leaves its lock behind in no form that keeps the next start
// out or makes it wait: the next start runs, and a start after it is shown its window.
TEST(SingleCopy, TheLockOfAKilledCopyIsTakenOverAtOnce) {
  testApp<QApplication>();
  const fs::path root = freshTestFolder();
  Program first(root / "home", root / "cache1");
  ASSERT_TRUE(first.waitUntilUp());
  ::kill(static_cast<pid_t>(first.process.processId()), SIGKILL);
  ASSERT_TRUE(first.waitToEnd());

  Program next(root / "home", root / "cache2");
  ASSERT_TRUE(next.waitUntilUp()) << next.out.toStdString();
  EXPECT_TRUE(next.running());
  std::printf("the start after the kill was up after %lld ms\n", static_cast<long long>(next.clock.elapsed()));

  Program third(root / "home", root / "cache3");
  ASSERT_TRUE(third.waitToEnd()) << "the third start runs on";
  EXPECT_EQ(third.process.exitCode(), 0);
  EXPECT_TRUE(next.waitToSay(kBroughtToFront)) << next.out.toStdString();
}

}  // namespace
