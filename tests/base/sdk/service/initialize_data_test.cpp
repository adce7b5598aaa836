// Dizezo.initializeData: the load runs off the interface thread, on a thread of its own, and
// completes on it, whatever happened on the way.

#include <QtCore/QCoreApplication>
#include <QtCore/QSemaphore>
#include <QtCore/QThread>
#include <QtCore/QThreadPool>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/sdk/core/thread_stop.h"
#include "base/sdk/data/data_file_ops.h"
#include "base/sdk/data/data_set_fixture.h"
#include "base/sdk/service/dizezo.h"
#include "support/qt_app.h"
#include "support/wait_until.h"

class DataSetLoad : public DataSetTest {
 protected:
  void SetUp() override {
    testApp();
    DataSetTest::SetUp();
    I18nManager::cachedInterfaceFiles.clear();
  }
};

namespace {

// Notes the threads that read, and cannot read one file.
class WatchedReads : public DataFileOps {
 public:
  explicit WatchedReads(std::filesystem::path unreadable) : unreadable_(std::move(unreadable)) {}
  std::vector<std::uint8_t> readFile(const std::filesystem::path& file) override {
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) readOnInterfaceThread = true;
    if (file == unreadable_) throw std::runtime_error("injected read failure");
    return DataFileOps::readFile(file);
  }
  std::atomic<bool> readOnInterfaceThread = false;

 private:
  std::filesystem::path unreadable_;
};

}  // namespace

TEST_F(DataSetLoad, InitializeDataCompletesOnTheInterfaceThreadEvenWhenAStoredFileFails) {
  Dizezo::config = DizezoConfig::fromBuildSettings(false);
  Dizezo::appLang = Dizezo::dataLang = Dizezo::secondDataLang = "en";
  writeBundle(1, {{"marker.bd", markerTable("bundle")},
                  {"en#i18n_refstatus.bd", i18nTable({"en"}, {{"status_1", "Poisoned"}})}});
  writeSet(DataPathType::STABLE, {{"marker.bd", markerTable("stable"), 4}, {"b.bd", markerTable("b"), 4}});
  const auto unreadable = ConfigManager::getDataPath(DataPathType::STABLE) / "b.bd";
  auto reads = std::make_shared<WatchedReads>(unreadable);
  ConfigManager::setDataFileOps(reads);
  DataLogCapture log;

  QThread* completedOn = nullptr;
  QFuture<void> done = Dizezo::initializeData().then([&] { completedOn = QThread::currentThread(); });
  ASSERT_TRUE(QTest::qWaitFor([&] { return done.isFinished(); }, 20000));

  EXPECT_EQ(completedOn, QCoreApplication::instance()->thread());
  EXPECT_FALSE(reads->readOnInterfaceThread);
  EXPECT_TRUE(log.hasPrefix("SEVERE [Dizezo] 读取Stable数据文件失败: " + unreadable.string()));
  EXPECT_TRUE(log.has("FINE 从Bundle读取数据文件"));
  EXPECT_TRUE(log.has("FINE 数据加载完毕"));
  EXPECT_EQ(loadedMarker(), "bundle");
  EXPECT_EQ(ConfigManager::dataVersion, 1);
  // The markers were set before the file filter ran: the "refstatus" table counted as an
  // interface table and left the load cache for the current map.
  EXPECT_EQ(I18nManager::cachedInterfaceFiles,
            (std::vector<std::string>{"#i18n_refstatus", "#i18n_refequipment"}));
  EXPECT_EQ(I18nManager::localize("status_1"), "Poisoned");
  EXPECT_EQ(loadedIds(), std::vector<std::string>{"marker.td"});
  EXPECT_EQ(ConfigManager::inputs.dataAssetFolder, "assets/data");
  EXPECT_EQ(ConfigManager::inputs.majorVersion, 12);
}

namespace {

// A number of its own for every thread that reads, never given to another thread.
int threadSerial() {
  static std::atomic<int> next{0};
  thread_local const int serial = ++next;
  return serial;
}

// Notes which threads read.
class ThreadNotingReads : public DataFileOps {
 public:
  std::vector<std::uint8_t> readFile(const std::filesystem::path& file) override {
    {
      std::lock_guard lock(mutex_);
      serials_.insert(threadSerial());
    }
    return DataFileOps::readFile(file);
  }
  std::set<int> serials() {
    std::lock_guard lock(mutex_);
    return serials_;
  }

 private:
  std::mutex mutex_;
  std::set<int> serials_;
};

}  // namespace

// Every load (a restart's as the first) runs on one thread kept for it: the allocator keeps what a
// thread freed for that thread's arena, so a load on whichever pool thread was free would leave
// each restart's old data set resident. Nor does a shared pool busy with other work (pictures
// being decoded) hold a load up.
TEST_F(DataSetLoad, EveryLoadRunsOnOneThreadOfItsOwnWhateverTheSharedPoolIsDoing) {
  Dizezo::config = DizezoConfig::fromBuildSettings(false);
  Dizezo::appLang = Dizezo::dataLang = Dizezo::secondDataLang = "en";
  writeBundle(1, {{"marker.bd", markerTable("bundle")}});
  writeSet(DataPathType::STABLE, {{"marker.bd", markerTable("stable"), 4}});
  auto reads = std::make_shared<ThreadNotingReads>();
  ConfigManager::setDataFileOps(reads);

  QFuture<void> first = Dizezo::initializeData();
  ASSERT_TRUE(QTest::qWaitFor([&] { return first.isFinished(); }, 20000));

  // Every thread of the shared pool busy until the second load is over (or given up on).
  QThreadPool* shared = QThreadPool::globalInstance();
  QSemaphore release;
  std::atomic<int> started{0};
  const int busy = shared->maxThreadCount();
  for (int i = 0; i < busy; ++i) {
    shared->start([&] {
      ++started;
      release.acquire();
    });
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return started == busy; }, 20000));
  QFuture<void> second = Dizezo::initializeData();
  const bool finished = QTest::qWaitFor([&] { return second.isFinished(); }, 20000);
  release.release(busy);
  // A load held up by the pool still ends (its completion comes through the event loop).
  if (!finished) (void)QTest::qWaitFor([&] { return second.isFinished(); }, 60000);
  shared->waitForDone();

  EXPECT_TRUE(finished);
  EXPECT_EQ(reads->serials().size(), 1u);
  EXPECT_EQ(loadedMarker(), "stable");
}

namespace {

// Notes the tables read, and holds the read of `held` until the program's end has begun.
class HeldRead : public DataFileOps {
 public:
  explicit HeldRead(std::string held) : held_(std::move(held)) {}
  std::vector<std::uint8_t> readFile(const std::filesystem::path& file) override {
    const std::string name = file.filename().string();
    if (name.ends_with(".bd")) {
      std::lock_guard lock(mutex_);
      tables_.push_back(name);
    }
    if (name == held_) {
      reached = true;
      // Held while the end runs, as a table read under way is when the window closes.
      EXPECT_TRUE(waitUntil([] { return ThreadStop::ending(); }));
    }
    return DataFileOps::readFile(file);
  }
  std::vector<std::string> tables() {
    std::lock_guard lock(mutex_);
    return tables_;
  }
  std::atomic<bool> reached{false};

 private:
  std::string held_;
  std::mutex mutex_;
  std::vector<std::string> tables_;
};

}  // namespace

// Closing the window during a load: the load went on through the whole set while exit() destroyed
// the load cache it was writing, and crashed the exit. The program's end now stops it before its
// next table; the end waits for that, and nothing of the part loaded is taken into use.
TEST_F(DataSetLoad, TheProgramsEndStopsALoadAtItsNextTableAndNothingOfItIsTakenIn) {
  Dizezo::config = DizezoConfig::fromBuildSettings(false);
  Dizezo::appLang = Dizezo::dataLang = Dizezo::secondDataLang = "en";
  writeBundle(1, {{"marker.bd", markerTable("bundle")}});
  writeSet(DataPathType::STABLE, {{"a.bd", markerTable("a"), 4},
                                  {"b.bd", markerTable("b"), 4},
                                  {"c.bd", markerTable("c"), 4},
                                  {"d.bd", markerTable("d"), 4}});
  auto reads = std::make_shared<HeldRead>("b.bd");
  ConfigManager::setDataFileOps(reads);

  std::atomic<bool> takenIn{false};
  QFuture<void> load = Dizezo::initializeData().then([&] { takenIn = true; });
  ASSERT_TRUE(waitUntil([&] { return reads->reached.load(); }));
  ThreadStop::stopAll();

  EXPECT_EQ(reads->tables(), (std::vector<std::string>{"a.bd", "b.bd"}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return load.isFinished(); }, 20000));
  EXPECT_TRUE(load.isCanceled());
  QCoreApplication::processEvents();
  EXPECT_FALSE(takenIn);
  EXPECT_TRUE(ConfigManager::loadCache().empty());

  // The end over, a load (a test's next) runs whole again.
  ConfigManager::setDataFileOps(nullptr);
  QFuture<void> next = Dizezo::initializeData();
  ASSERT_TRUE(QTest::qWaitFor([&] { return next.isFinished(); }, 20000));
  EXPECT_FALSE(next.isCanceled());
  EXPECT_EQ(loadedIds(), (std::vector<std::string>{"a.td", "b.td", "c.td", "d.td"}));
}
