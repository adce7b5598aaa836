// The lock of one running copy per configuration folder, within one test process: each claim
// opens the lock file anew, so two claims conflict as two processes' would. A later start runs on
// a thread of its own (its claim blocks), while the holder answers on the test's event loop.
#include <gtest/gtest.h>

#include <QtCore/QThread>
#include <QtNetwork/QLocalSocket>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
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

// A later start: claims `folder` on a thread of its own (a QThread, so that a start that takes the
// folder can listen there) and hands back what it found.
class LaterStart {
 public:
  explicit LaterStart(const fs::path& folder, std::chrono::milliseconds wait = std::chrono::seconds(20))
      : thread_(QThread::create([this, folder, wait] {
          SingleInstance later(folder);
          result_ = later.claim(wait);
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

 private:
  std::atomic<bool> done_{false};
  Start result_ = Start::Unguarded;
  std::unique_ptr<QThread> thread_;
};

TEST(SingleInstance, ALaterStartShowsTheHolderAndChangesNothing) {
  testApp();
  const fs::path root = freshTestFolder();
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
  SingleInstance first(folder);
  ASSERT_EQ(first.claim(), Start::First) << first.problem();
  int shown = 0;
  first.onShowRequested([&] {
    ++shown;
    return true;
  });
  const auto connect = [&] {
    auto socket = std::make_unique<QLocalSocket>();
    socket->setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket->connectToServer(QString::fromStdString(SingleInstance::serverName(folder)));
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
