// Every kind of thread the program starts is told to stop and joined by the program's end
// (ThreadStop::stopAll, the last step of main): none is left running while exit() destroys the
// statics it uses. One case per kind, each started in this process as the program starts it.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpServer>
#include <QtWidgets/QApplication>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/search/qt_main_loop_poster.h"
#include "base/sdk/core/background_file_writer.h"
#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/thread_stop.h"
#include "base/sdk/data/data_path_type.h"
#include "base/sdk/service/dizezo.h"
#include "base/sdk/service/tav_requests.h"
#include "domain/buildsim/coordinator/cache_simulator.h"
#include "domain/buildsim/coordinator/search_services.h"
#include "support/offline_program.h"
#include "support/read_file.h"
#include "ui/kit/remote_image_cache.h"
#include "ui/shell/shell_fixture.h"

namespace {

namespace fs = std::filesystem;

// The process's threads now: id → name.
std::map<std::string, std::string> threadsNow() {
  std::map<std::string, std::string> found;
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    std::string name = readWholeFile(task.path() / "comm");
    if (!name.empty() && name.back() == '\n') name.pop_back();
    found[task.path().filename().string()] = name;
  }
  return found;
}

// The threads of `now` that `before` did not have, as "name (id)".
std::set<std::string> threadsAdded(const std::map<std::string, std::string>& before,
                            const std::map<std::string, std::string>& now) {
  std::set<std::string> fresh;
  for (const auto& [id, name] : now) {
    if (!before.contains(id)) fresh.insert(name + " (" + id + ")");
  }
  return fresh;
}

class EveryThreadStops : public ShellFixture {
 public:
  void SetUp() override {
    ShellFixture::SetUp();
    program = installOfflineProgram(preferences);
    Dizezo::config = offlineConfig(false);
    ConfigManager::initPath();
  }
  void TearDown() override {
    writer.reset();
    ShellFixture::TearDown();
  }

  // A loopback address that takes requests and never answers: the requests stay under way.
  std::string silentAddress() {
    if (!silent.isListening()) {
      EXPECT_TRUE(silent.listen(QHostAddress::LocalHost));
    }
    return "http://127.0.0.1:" + std::to_string(silent.serverPort());
  }

  std::shared_ptr<ProgramStartupBackend> program;
  std::unique_ptr<BackgroundFileWriter> writer;
  QObject context;
  QTcpServer silent;
};

struct ThreadCase {
  const char* thread;
  // The start of a thread's name (as the system shows it, at most 15 characters) that tells the
  // case's thread has started.
  const char* name;
  std::function<void(EveryThreadStops&)> start;
};

// What each thread was: on the tree before the list, the search workers and the service
// requests' client were stopped by two calls at the end of main; every other kind ran on
// through exit(): the data-set load crashed the exit in LoadCache's destructor.
const ThreadCase kThreadCases[] = {
    {"the data-set load", "Thread (pooled)", [](EveryThreadStops&) { (void)Dizezo::initializeData(); }},
    {"the data-file update's file work", "Thread (pooled)",
     [](EveryThreadStops&) { ConfigManager::downloadConfigs(nullptr); }},
    {"the deletion of a purged data set", "",
     [](EveryThreadStops&) {
       const fs::path stable = ConfigManager::getDataPath(DataPathType::STABLE);
       for (int i = 0; i < 2000; ++i) {
         fs::create_directories(stable / std::to_string(i % 20));
         std::ofstream(stable / std::to_string(i % 20) / (std::to_string(i) + ".bd")) << i;
       }
       ConfigManager::purgeFolder(DataPathType::STABLE);
     }},
    {"a background file writer", "",
     [](EveryThreadStops& test) {
       test.writer = std::make_unique<BackgroundFileWriter>(ConfigManager::getDataPath(DataPathType::STABLE).parent_path() /
                                                            "kept.json");
       test.writer->write([] { return std::optional<std::string>("kept"); });
     }},
    {"the search workers", "worker#",
     [](EveryThreadStops&) {
       CacheSimulator::setServices(gameDataSearchServices(std::make_shared<QtMainLoopPoster>(qApp)));
       (void)CacheSimulator::instance().simulator();
     }},
    {"the service requests' network thread", "QNetworkAccessM",
     [](EveryThreadStops& test) {
       Dizezo::config.loginHost = test.silentAddress();
       (void)tav_requests::apiRequest("/user/autoLogin");
     }},
    {"an upload's network thread", "QNetworkAccessM",
     [](EveryThreadStops& test) {
       Dizezo::config.loginHost = test.silentAddress();
       const fs::path file = ConfigManager::tmpFolder / "upload.txt";
       fs::create_directories(file.parent_path());
       std::ofstream(file) << "log";
       (void)tav_requests::uploadRequest({file.string()}, {});
     }},
    {"the data-file downloads' network thread", "QNetworkAccessM",
     [](EveryThreadStops& test) {
       ConfigManager::downloadFile(test.silentAddress() + "/f.bd",
                                   ConfigManager::getDataPath(DataPathType::DOWNLOAD) / "f.bd", "0", [](auto) {});
     }},
    {"the remote pictures' network thread", "QNetworkAccessM",
     [](EveryThreadStops& test) {
       RemoteImageCache::instance().fetch(QUrl(QString::fromStdString(test.silentAddress() + "/p.png")),
                                          &test.context, [](const QImage&) {});
     }},
};

TEST_F(EveryThreadStops, EveryKindIsStoppedAndJoinedByTheEnd) {
  for (const ThreadCase& c : kThreadCases) {
    SCOPED_TRACE(c.thread);
    const auto before = threadsNow();
    c.start(*this);
    // Started: a thread of the case's name is there (or any new one, for an unnamed thread).
    const bool started = QTest::qWaitFor(
        [&] {
          for (const auto& [id, name] : threadsNow()) {
            if (!before.contains(id) && name.starts_with(c.name)) return true;
          }
          return false;
        },
        20000);
    ASSERT_TRUE(started) << "the thread did not start";
    ThreadStop::stopAll();
    // Joined: a thread's task may take a moment more to leave the process's list once its
    // function has returned, never seconds (a pool's idle thread stays 30 s, a client's for ever).
    (void)QTest::qWaitFor([&] { return threadsAdded(before, threadsNow()).empty(); }, 2000);
    EXPECT_EQ(threadsAdded(before, threadsNow()), std::set<std::string>{}) << "still running after the end";
  }
  // The writer wrote what it was asked before the end.
  EXPECT_EQ(writer->read(), "kept");
}

}  // namespace
