// One running copy of the real program per user (per configuration folder), with real processes
// on scratch home folders: a second start shows the first one's window and ends without changing
// a file of the user's; a copy killed mid-run leaves nothing that keeps the next start out; and
// another user's start is not kept out. A second start that cannot reach the first tells the user
// in a window. Each process has a cache folder (and so a log file) of its own, so that what a
// process wrote can be told apart.
#include <QtCore/QCryptographicHash>
#include <QtCore/QDate>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtWidgets/QApplication>

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "support/qt_app.h"
#include "support/read_file.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kStartMs = 60000;

// The program on a home folder, its cache folder its own; without a runtime directory unless
// `more` names one.
struct Program {
  Program(const fs::path& home, const fs::path& cache, const std::map<QString, QString>& more = {})
      : cache(cache) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_CONFIG_HOME",
                             "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR", "XDG_RUNTIME_DIR", "OLLARO_START_CHECK"}) {
      env.remove(name);
    }
    env.insert("HOME", QString::fromStdString(home.string()));
    env.insert("XDG_CACHE_HOME", QString::fromStdString(cache.string()));
    for (const auto& [name, value] : more) env.insert(name, value);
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

// Another local user's process (nobody's) that took, before the program started, the name the
// program listened on until now: an abstract socket named after the configuration folder.
class OtherUsersSocket {
 public:
  explicit OtherUsersSocket(const fs::path& configFolder) {
    const std::string folder = fs::weakly_canonical(configFolder).string();
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(folder), QCryptographicHash::Sha256).toHex();
    const std::string name = "/ollaro-instance/" + hash.left(32).toStdString();
    const passwd* nobody = ::getpwnam("nobody");
    EXPECT_NE(nobody, nullptr);
    if (!nobody) return;
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    int bound[2];
    EXPECT_EQ(::pipe(bound), 0);
    pid_ = ::fork();
    if (pid_ == 0) {
      // Only system calls from here: the test process has threads.
      char ok = 0;
      if (::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0) {
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Abstract: a zero byte, then the name, without a terminating one.
        std::memcpy(address.sun_path + 1, name.data(), name.size());
        const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
        ok = s >= 0 && ::bind(s, reinterpret_cast<sockaddr*>(&address), size) == 0 && ::listen(s, 16) == 0;
      }
      (void)!::write(bound[1], &ok, 1);
      for (;;) ::pause();
    }
    ::close(bound[1]);
    char ok = 0;
    EXPECT_EQ(::read(bound[0], &ok, 1), 1);
    ::close(bound[0]);
    EXPECT_TRUE(ok) << "nobody could not take the name";
  }
  ~OtherUsersSocket() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }

 private:
  pid_t pid_ = -1;
};

// A second start that cannot reach the first used to end with 1 after 10 s, with a line on stderr
// alone: started from a menu, it showed nothing. It now tells the user in a window (said on stdout
// under the start check, which closes it as a close button does) and ends with 1 once the window
// is closed, having changed nothing of the user's. Cases: the first copy frozen (SIGSTOP); the
// socket's folder open to other users (the first copy cannot listen there, and says so); the name
// the program used to listen on taken first by another local user, which now keeps nothing out:
// the second start reaches the first. Without a display and without the check nobody could close
// the window, so there is none: the start still ends.
TEST(SingleCopy, ASecondStartThatCannotReachTheFirstSaysSoInAWindow) {
  testApp<QApplication>();
  enum class Trouble { FrozenFirst, FolderOpenToOthers, NameTakenByAnotherUser };
  struct Case {
    const char* what;
    Trouble trouble;
    bool startCheck;
    int exitCode;
    // What the window says (the English texts), or none shown.
    const char* window;
  };
  const Case cases[] = {
      {"the first copy frozen", Trouble::FrozenFirst, true, 1, "but it does not answer"},
      {"the socket's folder open to other users", Trouble::FolderOpenToOthers, true, 1, "is not yours alone"},
      {"the name taken by another local user", Trouble::NameTakenByAnotherUser, true, 0, nullptr},
      {"the first copy frozen, no display and no check", Trouble::FrozenFirst, false, 1, nullptr},
  };
  const fs::path scratch = freshTestFolder();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.trouble == Trouble::NameTakenByAnotherUser && ::geteuid() != 0) {
      std::printf("not checked without root (it starts a process as another user): %s\n", c.what);
      continue;
    }
    const fs::path root = scratch / std::to_string(n++);
    const fs::path config = root / "home" / ".config" / "ollaro";
    fs::create_directories(config);
    std::ofstream(config / "preferences.json") << R"({"il":"en","dl":"en","sdl":"en"})";
    const fs::path runtime = root / "runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    const std::map<QString, QString> session = {
        {"XDG_RUNTIME_DIR", QString::fromStdString(runtime.string())}};
    std::optional<OtherUsersSocket> taken;
    if (c.trouble == Trouble::NameTakenByAnotherUser) taken.emplace(config);
    if (c.trouble == Trouble::FolderOpenToOthers) {
      fs::create_directory(runtime / "ollaro");
      fs::permissions(runtime / "ollaro",
                      fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec,
                      fs::perm_options::replace);
    }

    Program first(root / "home", root / "cache1", session);
    ASSERT_TRUE(first.waitUntilUp());
    if (c.trouble == Trouble::FrozenFirst) ::kill(static_cast<pid_t>(first.process.processId()), SIGSTOP);
    const auto before = filesBelow(config);

    auto environment = session;
    if (c.startCheck) environment["OLLARO_START_CHECK"] = "1";
    Program second(root / "home", root / "cache2", environment);
    ASSERT_TRUE(second.waitToEnd()) << "the second start runs on";
    std::printf("%s: the second start ended after %lld ms with %d\n", c.what,
                static_cast<long long>(second.clock.elapsed()), second.process.exitCode());
    second.out += second.process.readAllStandardOutput();
    EXPECT_EQ(second.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process.exitCode(), c.exitCode);
    if (c.window) {
      const QByteArray says = "Start check: a window says: Already running\n";
      EXPECT_TRUE(second.out.contains(says) && second.out.contains(c.window)) << second.out.toStdString();
    } else {
      EXPECT_FALSE(second.out.contains("a window says")) << second.out.toStdString();
    }
    if (c.exitCode == 0) {
      EXPECT_TRUE(second.out.contains(kAlreadyRunning)) << second.out.toStdString();
      EXPECT_TRUE(first.waitToSay(kBroughtToFront)) << first.out.toStdString();
    }
    EXPECT_EQ(filesBelow(config), before);
    EXPECT_FALSE(fs::exists(second.logFile()));
    if (c.trouble == Trouble::FrozenFirst) ::kill(static_cast<pid_t>(first.process.processId()), SIGCONT);
  }
}

}  // namespace
