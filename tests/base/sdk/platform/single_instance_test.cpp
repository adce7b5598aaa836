// The lock of one running copy per configuration folder, within one test process: each claim
// opens the lock file anew, so two claims conflict as two processes' would. A later start runs on
// a thread of its own (its claim blocks), while the holder answers on the test's event loop. Each
// test names a runtime directory of its own, so that none makes a folder in the real one.
#include <gtest/gtest.h>

#include <QtCore/QThread>
#include <QtNetwork/QLocalSocket>

#include <fcntl.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/sdk/platform/single_instance.h"
#include "support/qt_app.h"
#include "support/read_file.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using Start = SingleInstance::Start;

// Every file below `folder` with its bytes and its modification time.
std::map<std::string, std::pair<std::string, fs::file_time_type>> filesBelow(const fs::path& folder) {
  std::map<std::string, std::pair<std::string, fs::file_time_type>> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files[entry.path().string()] = {readWholeFile(entry.path()), entry.last_write_time()};
  }
  return files;
}

void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// $XDG_RUNTIME_DIR for the test's scope (unset for an empty path), as it was afterwards.
class RuntimeDirectory {
 public:
  explicit RuntimeDirectory(const std::string& path) : had_(std::getenv("XDG_RUNTIME_DIR") != nullptr) {
    if (had_) old_ = std::getenv("XDG_RUNTIME_DIR");
    if (path.empty()) {
      ::unsetenv("XDG_RUNTIME_DIR");
    } else {
      ::setenv("XDG_RUNTIME_DIR", path.c_str(), 1);
    }
  }
  ~RuntimeDirectory() {
    if (had_) {
      ::setenv("XDG_RUNTIME_DIR", old_.c_str(), 1);
    } else {
      ::unsetenv("XDG_RUNTIME_DIR");
    }
  }

 private:
  bool had_;
  std::string old_;
};

// An owner-only folder, as a session's runtime directory is.
fs::path ownerOnlyFolder(const fs::path& path) {
  fs::create_directories(path);
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace);
  return path;
}

// A socket's address through its folder's descriptor: the scratch folder's paths are longer than
// a socket's path may be. The descriptor stays open for the test.
std::string shortAddress(const fs::path& socket) {
  const int folder = ::open(socket.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  EXPECT_GE(folder, 0) << socket.parent_path();
  return "/proc/self/fd/" + std::to_string(folder) + "/" + socket.filename().string();
}

// A later start: claims `folder` on a thread of its own (a QThread, so that a start that takes the
// folder can listen there) and hands back what it found.
class LaterStart {
 public:
  explicit LaterStart(const fs::path& folder, std::chrono::milliseconds wait = std::chrono::seconds(20))
      : thread_(QThread::create([this, folder, wait] {
          SingleInstance later(folder);
          result_ = later.claim(wait);
          problem_ = later.problem();
          folderRefused_ = later.folderRefused();
          done_ = true;
        })) {
    thread_->start();
  }
  ~LaterStart() { thread_->wait(); }
  bool done() const { return done_; }
  // Lets the holder's event loop run until the later start has its answer.
  Start answer() {
    EXPECT_TRUE(QTest::qWaitFor([&] { return done_.load(); }, 30000));
    thread_->wait();
    return result_;
  }
  // Once answered: why it could not reach the holder.
  const std::string& problem() const { return problem_; }
  bool folderRefused() const { return folderRefused_; }

 private:
  std::atomic<bool> done_{false};
  Start result_ = Start::Unguarded;
  std::string problem_;
  bool folderRefused_ = false;
  std::unique_ptr<QThread> thread_;
};

TEST(SingleInstance, ALaterStartShowsTheHolderAndChangesNothing) {
  testApp();
  const fs::path root = freshTestFolder();
  const RuntimeDirectory runtime(ownerOnlyFolder(root / "runtime"));
  const fs::path folder = root / "config" / "ollaro";
  SingleInstance first(folder);
  ASSERT_EQ(first.claim(), Start::First) << first.problem();
  EXPECT_TRUE(first.problem().empty()) << first.problem();
  int shown = 0;
  first.onShowRequested([&] {
    ++shown;
    return true;
  });
  writeFile(folder / "preferences.json", "{}");
  const auto before = filesBelow(root);

  // The same folder, however its path is spelled.
  fs::create_directory_symlink(root / "config", root / "link");
  for (const fs::path& spelling : {folder, root / "config" / "." / "ollaro", root / "link" / "ollaro"}) {
    SCOPED_TRACE(spelling.string());
    EXPECT_EQ(LaterStart(spelling).answer(), Start::Shown);
  }
  EXPECT_EQ(shown, 3);
  EXPECT_EQ(filesBelow(root), before);

  // Another user's folder is not held by this one.
  SingleInstance other(root / "other" / "ollaro");
  EXPECT_EQ(other.claim(), Start::First) << other.problem();
  EXPECT_EQ(shown, 3);
}

// A start while the holder is ending (its quit waits for the saves) is not shown a window about to
// go: it waits for the lock and takes the folder once the holder has let go.
TEST(SingleInstance, ALaterStartWaitsForAnEndingHolderAndTakesItsPlace) {
  testApp();
  const fs::path folder = freshTestFolder() / "ollaro";
  const RuntimeDirectory runtime(ownerOnlyFolder(folder.parent_path() / "runtime"));
  auto first = std::make_unique<SingleInstance>(folder);
  ASSERT_EQ(first->claim(), Start::First) << first->problem();
  bool asked = false;
  first->onShowRequested([&] {
    asked = true;
    return false;
  });
  LaterStart later(folder);
  ASSERT_TRUE(QTest::qWaitFor([&] { return asked; }, 30000));
  EXPECT_FALSE(later.done());
  first.reset();
  EXPECT_EQ(later.answer(), Start::First);

  // A holder that never answers keeps the later start out until its wait is over.
  SingleInstance silent(folder);
  ASSERT_EQ(silent.claim(), Start::First);
  SingleInstance refused(folder);
  // Nothing runs the holder's event loop meanwhile.
  EXPECT_EQ(refused.claim(std::chrono::milliseconds(300)), Start::NoAnswer);
  EXPECT_FALSE(refused.problem().empty());
}

// The user's own processes may connect to the holder. One that sends a line longer than any
// request, or says nothing, is dropped, and a later start is answered meanwhile.
TEST(SingleInstance, ClientsThatMisbehaveAreDroppedAndTheNextIsAnswered) {
  testApp();
  const fs::path folder = freshTestFolder() / "ollaro";
  const RuntimeDirectory runtime(ownerOnlyFolder(folder.parent_path() / "runtime"));
  SingleInstance first(folder);
  ASSERT_EQ(first.claim(), Start::First) << first.problem();
  int shown = 0;
  first.onShowRequested([&] {
    ++shown;
    return true;
  });
  const QString address = QString::fromStdString(shortAddress(SingleInstance::socketPath(folder)));
  const auto connect = [&] {
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(address);
    EXPECT_TRUE(socket->waitForConnected(5000));
    return socket;
  };
  auto flooding = connect();
  flooding->write(QByteArray(4096, 'x'));
  auto silent = connect();
  auto wrong = connect();
  wrong->write("open the door\n");

  EXPECT_EQ(LaterStart(folder).answer(), Start::Shown);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return flooding->state() == QLocalSocket::UnconnectedState; }, 30000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return wrong->state() == QLocalSocket::UnconnectedState; }, 30000));
  EXPECT_TRUE(wrong->readAll().isEmpty());
  EXPECT_TRUE(QTest::qWaitFor([&] { return silent->state() == QLocalSocket::UnconnectedState; }, 30000));
  EXPECT_EQ(shown, 1);
}

// The holder's socket lives in a folder no other user may enter, made owner-only where it is
// missing: in the session's runtime directory, else beside the lock. A name in the abstract
// namespace, as earlier versions used, could be bound first by anyone. A folder that is a link,
// another user's or open to others is refused, not mended: the holder does not listen in it, a
// later start does not connect through it, and both say why. A socket file left by a holder that
// died does not keep the next holder from listening.
TEST(SingleInstance, TheSocketLivesInAFolderOnlyItsUserMayEnter) {
  testApp();
  const bool asRoot = ::geteuid() == 0;
  const passwd* nobody = ::getpwnam("nobody");
  enum class Runtime { None, Relative, Own, AnotherUsers };
  struct Case {
    const char* what;
    Runtime runtime;
    // Makes what is found at the socket's folder before the holder starts.
    std::function<void(const fs::path& socketFolder, const fs::path& socket, const fs::path& root)> before;
    bool besideTheLock;
    // What the holder and the later start say instead of listening and connecting; none when the
    // folder is used.
    const char* refused;
    bool rootOnly;
  };
  const auto nothing = [](const fs::path&, const fs::path&, const fs::path&) {};
  const auto giveToNobody = [&](const fs::path& path) {
    ASSERT_NE(nobody, nullptr);
    ASSERT_EQ(::chown(path.c_str(), nobody->pw_uid, nobody->pw_gid), 0) << path;
  };
  const Case cases[] = {
      {"no runtime directory", Runtime::None, nothing, true, nullptr, false},
      {"a relative runtime directory", Runtime::Relative, nothing, true, nullptr, false},
      {"another user's runtime directory (after su)", Runtime::AnotherUsers, nothing, true, nullptr, true},
      {"the runtime directory", Runtime::Own, nothing, false, nullptr, false},
      {"a socket left by a holder that died", Runtime::Own,
       [](const fs::path& folder, const fs::path& socket, const fs::path&) {
         ownerOnlyFolder(folder);
         const int left = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         std::snprintf(address.sun_path, sizeof address.sun_path, "%s", shortAddress(socket).c_str());
         ASSERT_EQ(::bind(left, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
         // Its file stays, with nobody listening on it.
         ::close(left);
         ASSERT_TRUE(fs::is_socket(socket));
       },
       false, nullptr, false},
      {"a folder open to others", Runtime::Own,
       [](const fs::path& folder, const fs::path&, const fs::path&) {
         fs::create_directories(folder);
         fs::permissions(folder,
                         fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec,
                         fs::perm_options::replace);
       },
       false, "is open to other users", false},
      {"a link to an owner-only folder", Runtime::Own,
       [](const fs::path& folder, const fs::path&, const fs::path& root) {
         fs::create_directory_symlink(ownerOnlyFolder(root / "elsewhere"), folder);
       },
       false, "is not a folder", false},
      {"a file", Runtime::Own,
       [](const fs::path& folder, const fs::path&, const fs::path&) { writeFile(folder, ""); }, false,
       "is not a folder", false},
      {"another user's folder", Runtime::Own,
       [&](const fs::path& folder, const fs::path&, const fs::path&) {
         ownerOnlyFolder(folder);
         giveToNobody(folder);
       },
       false, "belongs to another user", true},
  };
  const fs::path scratch = freshTestFolder();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.rootOnly && !asRoot) {
      std::printf("not checked without root (it makes a folder another user's): %s\n", c.what);
      continue;
    }
    const fs::path root = scratch / std::to_string(n++);
    const fs::path config = root / "config";
    const fs::path runtimeFolder = ownerOnlyFolder(root / "runtime");
    std::string variable;
    if (c.runtime == Runtime::Relative) variable = "runtime";
    if (c.runtime == Runtime::Own) variable = runtimeFolder.string();
    if (c.runtime == Runtime::AnotherUsers) {
      giveToNobody(runtimeFolder);
      variable = runtimeFolder.string();
    }
    const RuntimeDirectory runtime(variable);
    fs::create_directories(config);
    const fs::path expected = c.besideTheLock ? config / "run" : runtimeFolder / "ollaro";
    const fs::path socket = SingleInstance::socketPath(config);
    ASSERT_EQ(socket.parent_path(), expected);
    c.before(expected, socket, root);

    SingleInstance holder(config);
    ASSERT_EQ(holder.claim(), Start::First) << holder.problem();
    holder.onShowRequested([] { return true; });
    if (c.refused) {
      EXPECT_NE(holder.problem().find(c.refused), std::string::npos) << holder.problem();
      EXPECT_FALSE(fs::exists(fs::symlink_status(socket))) << "the holder listens in a refused folder";
      LaterStart later(config, std::chrono::milliseconds(500));
      EXPECT_EQ(later.answer(), Start::NoAnswer);
      EXPECT_TRUE(later.folderRefused());
      EXPECT_NE(later.problem().find(c.refused), std::string::npos) << later.problem();
      continue;
    }
    EXPECT_TRUE(holder.problem().empty()) << holder.problem();
    EXPECT_TRUE(fs::is_socket(socket)) << socket;
    EXPECT_EQ(fs::status(expected).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(LaterStart(config).answer(), Start::Shown);
  }
}

// Where the lock cannot be taken at all, the program is told so instead of being kept from
// starting.
TEST(SingleInstance, AFolderThatCannotHoldTheLockLeavesTheStartUnguarded) {
  testApp();
  const fs::path root = freshTestFolder();
  writeFile(root / "file", "");
  SingleInstance start(root / "file" / "ollaro");
  EXPECT_EQ(start.claim(), Start::Unguarded);
  EXPECT_FALSE(start.problem().empty());
}

}  // namespace
