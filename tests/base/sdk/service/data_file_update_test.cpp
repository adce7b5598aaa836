// The data-file update against the stand-in service serving a folder: the fetched list, the
// seeding of the download folder, the downloads with their reports, retries and checks, and the
// interface thread kept free while files are read.
#include <QtCore/QCryptographicHash>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/decode_error.h"
#include "base/sdk/core/durable_file.h"
#include "base/sdk/data/asset_bundle.h"
#include "base/sdk/data/data_path_type.h"
#include "base/sdk/data/response_fetch_data_files.h"
#include "base/sdk/service/download_state.h"
#include "service_fixture.h"
#include "support/read_file.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

struct Report {
  DownloadState state;
  int done;
  int total;
  bool operator==(const Report&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Report& r) {
  return out << toString(r.state) << "(" << r.done << ", " << r.total << ")";
}

// One file of the served set: its name, content and minor version.
struct ServedFile {
  std::string name;
  std::string content;
  int minor = 1;
};

// A data file that is a named pipe: whoever reads it waits until its bytes are written, and a
// timer of the interface thread's event loop writes them, once per reader. So a read of it ends
// only while the interface thread keeps turning. When the interface thread is stuck in that very
// read, a helper thread writes the bytes after a pause, so the test fails instead of hanging.
class InterfaceFedPipe {
 public:
  InterfaceFedPipe(const fs::path& path, std::string content) : path_(path), content_(std::move(content)) {
    fs::create_directories(path.parent_path());
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
    QObject::connect(&feeder_, &QTimer::timeout, [this] {
      if (feed()) ++byInterface_;
    });
    feeder_.start(0);
    rescuer_ = std::thread([this] { rescue(); });
  }
  ~InterfaceFedPipe() {
    {
      std::lock_guard lock(rescueMutex_);
      stop_ = true;
    }
    rescueWake_.notify_all();
    rescuer_.join();
  }
  InterfaceFedPipe(const InterfaceFedPipe&) = delete;
  InterfaceFedPipe& operator=(const InterfaceFedPipe&) = delete;

  int fedByInterface() const { return byInterface_; }
  int fedByRescuer() const { return byRescuer_; }

 private:
  // Writes the bytes to a reader that has the pipe open; false when none has.
  bool feed() {
    std::lock_guard lock(feedMutex_);
    const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    ::fcntl(fd, F_SETFL, 0);
    for (std::size_t done = 0; done < content_.size();) {
      const ssize_t n = ::write(fd, content_.data() + done, content_.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    {
      std::lock_guard wake(rescueMutex_);
      fed_ = true;
    }
    rescueWake_.notify_all();
    return true;
  }
  // Feeds a reader only after five seconds without any feed: the interface thread is not turning.
  void rescue() {
    std::unique_lock lock(rescueMutex_);
    while (!stop_) {
      if (rescueWake_.wait_for(lock, std::chrono::seconds(5), [this] { return stop_ || fed_; })) {
        fed_ = false;
        continue;
      }
      lock.unlock();
      if (feed()) ++byRescuer_;
      lock.lock();
      fed_ = false;
    }
  }

  fs::path path_;
  std::string content_;
  QTimer feeder_;
  std::mutex feedMutex_;
  std::mutex rescueMutex_;
  std::condition_variable rescueWake_;
  bool fed_ = false;
  bool stop_ = false;
  int byInterface_ = 0;
  std::atomic<int> byRescuer_{0};
  std::thread rescuer_;
};

class DataFileUpdate : public ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    root_ = freshTestFolder();
    ConfigManager::libFolder = root_ / "lib";
    fs::create_directories(ConfigManager::libFolder / "assets");
    fs::create_directories(root_ / "install" / "assets" / "data");
    AssetBundle::setInstalledRoot(root_ / "install");
    ConfigManager::dataVersion = 0;
    ConfigManager::latestDataVersion = 0;
    ConfigManager::latestClientVersion.reset();
    ConfigManager::dataBaseUrl.clear();
    Dizezo::config.clientVersion = "1.4.2";
    Dizezo::appLang = "en";
    Dizezo::dataLang = "chs";
    Dizezo::secondDataLang = "cht";
    Dizezo::dataUpdateStatus = [this](bool client, bool data) { status_.push_back({client, data}); };
    Dizezo::dataDownloadState = [this](DownloadState s, int done, int total) {
      reports_.push_back({s, done, total});
    };
    Dizezo::dataDownloadFinished = [this] { ++finished_; };
  }
  void TearDown() override {
    Dizezo::dataUpdateStatus = nullptr;
    Dizezo::dataDownloadState = nullptr;
    Dizezo::dataDownloadFinished = nullptr;
    ServiceFixture::TearDown();
  }

  static void write(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  static std::string md5(const std::string& content) {
    return QCryptographicHash::hash(QByteArray::fromStdString(content), QCryptographicHash::Md5)
        .toHex()
        .toStdString();
  }
  static std::string salted(const std::string& name) { return "s-" + md5(name).substr(0, 8) + ".bd"; }

  // The served set: its files in a folder with a version file, and the stand-in serving it.
  void serve(const std::vector<ServedFile>& files, const std::string& clientVersion = "1.4.2") {
    const fs::path folder = root_ / "served";
    Json version = {
        {"url", "unused"}, {"majorVersion", 12}, {"clientVersion", clientVersion}, {"files", Json::array()}};
    for (const auto& f : files) {
      write(folder / f.name, f.content);
      version["files"].push_back({{"originFile", f.name},
                                  {"saltedFile", salted(f.name)},
                                  {"md5", md5(f.content)},
                                  {"minorVersion", f.minor}});
    }
    write(folder / "version", version.dump());
    StandInProcess::Options options;
    options.dataFolder = folder.string();
    standIn_ = std::make_unique<StandInProcess>(options);
    ASSERT_TRUE(standIn_->running()) << standIn_->error();
    Dizezo::config.loginHost = standIn_->accountHost();
    Dizezo::config.appHost = standIn_->appHost();
  }
  void install(const std::string& name, const std::string& content) {
    write(root_ / "install" / "assets" / "data" / name, content);
  }
  static fs::path downloadFolder() { return ConfigManager::getDataPath(DataPathType::DOWNLOAD); }

  // Records a list as a fetch does, and waits until it is recorded.
  void record(const ResponseFetchDataFiles& list) {
    auto result = std::make_shared<std::optional<std::exception_ptr>>();
    ConfigManager::updateDataVersion(list, [result](std::exception_ptr error) { *result = error; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return result->has_value(); }, 30000));
    EXPECT_FALSE(**result);
  }
  std::optional<ResponseFetchDataFiles> fetch() {
    auto future = Dizezo::fetchConfigs();
    EXPECT_TRUE(waitFor(future));
    return future.result();
  }
  bool download() {
    std::optional<bool> result;
    ConfigManager::downloadConfigs([&](bool ok) { result = ok; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 30000));
    return result.value_or(false);
  }
  // The GET requests of served files, by path.
  std::vector<std::string> fileRequests() {
    std::vector<std::string> paths;
    for (const auto& r : standIn_->requests()) {
      if (r["method"] == "GET") paths.push_back(r["path"]);
    }
    return paths;
  }

  fs::path root_;
  std::vector<std::pair<bool, bool>> status_;
  std::vector<Report> reports_;
  int finished_ = 0;
};

TEST_F(DataFileUpdate, ClientVersionComparison) {
  EXPECT_FALSE(ConfigManager::checkClientNeedsUpdate());  // nothing fetched yet
  struct Case {
    const char* latest;
    bool newer;
  } cases[] = {{"1.4.10", true}, {"1.4.2", false}, {"1.5", true},    {"2", true},
               {"1.4", false},   {"", false},      {"1.4.x", false}, {"1.3.99", false}};
  for (const auto& c : cases) {
    ResponseFetchDataFiles list;
    list.url = "http://127.0.0.1:1/files/";
    list.majorVersion = 12;
    list.clientVersion = c.latest;
    status_.clear();
    record(list);
    EXPECT_EQ(ConfigManager::checkClientNeedsUpdate(), c.newer) << c.latest;
    ASSERT_EQ(status_.size(), 1u);
    EXPECT_EQ(status_[0].first, c.newer) << c.latest;
    EXPECT_EQ(ConfigManager::latestClientVersion, *c.latest ? c.latest : "0.0.0");
  }
}

TEST_F(DataFileUpdate, LatestDataVersionIsNeverLowered) {
  ConfigManager::dataVersion = 7;
  ResponseFetchDataFiles list;
  list.url = "http://127.0.0.1:1/files/";
  list.majorVersion = 12;
  list.clientVersion = "1.4.2";
  list.files = {{"a.bd", "a", md5("a"), 8}, {"b.bd", "b", md5("b"), 3}};
  record(list);
  EXPECT_EQ(status_, (std::vector<std::pair<bool, bool>>{{false, true}}));
  EXPECT_EQ(ConfigManager::latestDataVersion, 8);
  EXPECT_EQ(ConfigManager::dataBaseUrl, "http://127.0.0.1:1/files/");

  list.files = {{"a.bd", "a", md5("a"), 6}};
  list.url = "http://127.0.0.1:2/files/";
  record(list);
  EXPECT_EQ(ConfigManager::latestDataVersion, 8);
  EXPECT_EQ(status_.back(), std::make_pair(false, true));
  EXPECT_EQ(ConfigManager::dataBaseUrl, "http://127.0.0.1:2/files/");
}

TEST_F(DataFileUpdate, FirstFetchSeedsTheDownloadFolderBeforeAnyDownload) {
  serve({{"same.bd", "same bytes", 1},
         {"sub/also.bd", "nested", 2},
         {"changed.bd", "new bytes", 9},
         {"absent.bd", "only served", 9}});
  install("same.bd", "same bytes");
  install("sub/also.bd", "nested");
  install("changed.bd", "old bytes");
  ConfigManager::dataVersion = 7;
  ASSERT_FALSE(fs::exists(downloadFolder()));

  const auto list = fetch();
  ASSERT_TRUE(list.has_value());
  EXPECT_EQ(list->files.size(), 4u);
  EXPECT_EQ(list->url, standIn_->accountHost() + "/files/");
  // The request: the configured major version and tags, then the three languages.
  const auto requests = standIn_->requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]["path"], "/fetchDataFiles");
  EXPECT_EQ(Json::parse(requests[0]["body"].get<std::string>()),
            Json({{"majorVersion", 12}, {"tags", {".", "ht-scripts*", "ht-assets*", "chs", "cht", "en"}}}));

  // Seeded with the installed files whose MD5 matches; the version file in its key order.
  EXPECT_EQ(readWholeFile(downloadFolder() / "same.bd"), "same bytes");
  EXPECT_EQ(readWholeFile(downloadFolder() / "sub/also.bd"), "nested");
  EXPECT_FALSE(fs::exists(downloadFolder() / "changed.bd"));
  EXPECT_FALSE(fs::exists(downloadFolder() / "absent.bd"));
  const auto versionText = readWholeFile(downloadFolder() / "version");
  EXPECT_EQ(ResponseFetchDataFiles::decode(versionText).encode(), versionText);
  EXPECT_LT(versionText.find("\"url\""), versionText.find("\"majorVersion\""));
  EXPECT_LT(versionText.find("\"clientVersion\""), versionText.find("\"files\""));
  EXPECT_LT(versionText.find("\"saltedFile\""), versionText.find("\"md5\""));
  EXPECT_EQ(status_, (std::vector<std::pair<bool, bool>>{{false, true}}));
  EXPECT_EQ(ConfigManager::latestDataVersion, 9);
  EXPECT_TRUE(fileRequests().empty());

  // Then only the two missing files are fetched; the set is complete.
  EXPECT_TRUE(download());
  auto got = fileRequests();
  std::sort(got.begin(), got.end());
  std::vector<std::string> want = {"/files/" + salted("absent.bd"), "/files/" + salted("changed.bd")};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(got, want);
  EXPECT_EQ(readWholeFile(downloadFolder() / "changed.bd"), "new bytes");
  EXPECT_EQ(reports_.front(), (Report{DownloadState::Downloading, 0, 2}));
  EXPECT_EQ(reports_.back(), (Report{DownloadState::DownloadEnded, 2, 2}));
  EXPECT_EQ(finished_, 1);

  // A second fetch with the folder in place copies nothing again.
  fs::remove(downloadFolder() / "same.bd");
  ASSERT_TRUE(fetch().has_value());
  EXPECT_FALSE(fs::exists(downloadFolder() / "same.bd"));
}

TEST_F(DataFileUpdate, SeedingReadsTheInstalledFilesWhileTheInterfaceThreadTurns) {
  serve({{"piped.bd", "installed bytes", 2}, {"plain.bd", "plain", 2}});
  install("plain.bd", "plain");
  InterfaceFedPipe pipe(root_ / "install" / "assets" / "data" / "piped.bd", "installed bytes");

  // Two fetches at once: the first seeds the folder, the second finds it seeded.
  auto first = Dizezo::fetchConfigs();
  auto second = Dizezo::fetchConfigs();
  ASSERT_TRUE(waitFor(first, 30000) && waitFor(second, 30000));
  EXPECT_TRUE(first.result().has_value() && second.result().has_value());
  EXPECT_EQ(pipe.fedByInterface(), 1);
  EXPECT_EQ(pipe.fedByRescuer(), 0);
  EXPECT_EQ(readWholeFile(downloadFolder() / "piped.bd"), "installed bytes");
  EXPECT_EQ(readWholeFile(downloadFolder() / "plain.bd"), "plain");
  const std::string logs = allLogs();
  const std::string seeding = "下载目录不存在";
  EXPECT_EQ(logs.find(seeding), logs.rfind(seeding));
  EXPECT_EQ(status_, (std::vector<std::pair<bool, bool>>{{false, true}, {false, true}}));
}

TEST_F(DataFileUpdate, PresentFilesAreHashedWhileTheInterfaceThreadTurns) {
  serve({{"piped.bd", "kept bytes", 2}, {"new.bd", "new bytes", 3}});
  ASSERT_TRUE(fetch().has_value());
  InterfaceFedPipe pipe(downloadFolder() / "piped.bd", "kept bytes");

  EXPECT_TRUE(download());
  // Read twice: checked before the downloads, and with the whole set after them.
  EXPECT_EQ(pipe.fedByInterface(), 2);
  EXPECT_EQ(pipe.fedByRescuer(), 0);
  EXPECT_EQ(fileRequests(), std::vector<std::string>{"/files/" + salted("new.bd")});
  EXPECT_EQ(readWholeFile(downloadFolder() / "new.bd"), "new bytes");
  EXPECT_EQ(reports_, (std::vector<Report>{{DownloadState::Downloading, 0, 1},
                                           {DownloadState::Downloading, 1, 1},
                                           {DownloadState::DownloadEnded, 1, 1}}));
  EXPECT_EQ(finished_, 1);
}

TEST_F(DataFileUpdate, AListThatCannotBeStoredFailsTheFetchAndChangesNothing) {
  serve({{"a.bd", "aaa", 3}});
  // A file where the download folder belongs: the version file cannot be written inside it.
  write(downloadFolder(), "not a folder");
  auto future = Dizezo::fetchConfigs();
  ASSERT_TRUE(waitFor(future));
  EXPECT_THROW(future.result(), std::filesystem::filesystem_error);
  EXPECT_TRUE(status_.empty());
  EXPECT_EQ(ConfigManager::latestClientVersion, std::nullopt);
  EXPECT_EQ(ConfigManager::latestDataVersion, 0);
  EXPECT_TRUE(ConfigManager::dataBaseUrl.empty());
}

TEST_F(DataFileUpdate, EveryFilePresentEndsAtOnce) {
  serve({{"a.bd", "aaa", 3}, {"b.bd", "bbb", 3}});
  install("a.bd", "aaa");
  install("b.bd", "bbb");
  ASSERT_TRUE(fetch().has_value());
  EXPECT_TRUE(download());
  EXPECT_EQ(reports_, std::vector<Report>{(Report{DownloadState::DownloadEnded, 0, 0})});
  EXPECT_EQ(finished_, 0);
  EXPECT_TRUE(fileRequests().empty());
}

TEST_F(DataFileUpdate, AFileFailingFourTimesFailsTheRun) {
  serve({{"good.bd", "good", 2}, {"bad.bd", "bad", 2}});
  ASSERT_TRUE(fetch().has_value());
  standIn_->script({{"path", "/files/" + salted("bad.bd")}, {"status", 500}, {"body", "busy"}});
  EXPECT_FALSE(download());

  ASSERT_EQ(reports_.size(), 4u);
  EXPECT_EQ(reports_[0], (Report{DownloadState::Downloading, 0, 2}));
  // One report per completed file, in whichever order they complete.
  const std::vector<Report> goodFirst = {{DownloadState::Downloading, 1, 2},
                                         {DownloadState::Downloading, 1, 2}};
  const std::vector<Report> badFirst = {{DownloadState::Downloading, 0, 2},
                                        {DownloadState::Downloading, 1, 2}};
  const std::vector<Report> middle(reports_.begin() + 1, reports_.begin() + 3);
  EXPECT_TRUE(middle == goodFirst || middle == badFirst) << middle[0] << " " << middle[1];
  EXPECT_EQ(reports_[3], (Report{DownloadState::DownloadEnded, 1, 2}));
  EXPECT_EQ(finished_, 0);
  const auto requests = fileRequests();
  EXPECT_EQ(std::count(requests.begin(), requests.end(), "/files/" + salted("bad.bd")), 4);
  EXPECT_NE(allLogs().find("下载文件失败: " + standIn_->accountHost() + "/files/" + salted("bad.bd") +
                           " 重试次数:3"),
            std::string::npos);
  EXPECT_NE(allLogs().find("下载没有完成[1/2]"), std::string::npos);
}

TEST_F(DataFileUpdate, TwoFailuresThenASuccessAfterTwoPauses) {
  serve({{"flaky.bd", "flaky content", 2}});
  ASSERT_TRUE(fetch().has_value());
  standIn_->script({{"path", "/files/" + salted("flaky.bd")}, {"status", 503}, {"times", 2}});
  QElapsedTimer clock;
  clock.start();
  EXPECT_TRUE(download());
  EXPECT_GE(clock.elapsed(), 200);  // two pauses of 100 ms
  EXPECT_EQ(fileRequests().size(), 3u);
  EXPECT_EQ(readWholeFile(downloadFolder() / "flaky.bd"), "flaky content");
  EXPECT_EQ(reports_.back(), (Report{DownloadState::DownloadEnded, 1, 1}));
  EXPECT_EQ(finished_, 1);
  EXPECT_NE(allLogs().find("下载失败(onError): "), std::string::npos);
}

// A full disk: every downloaded body fails to be written. Trying a file again 100 ms later cannot
// help, so each is fetched once, and the full disk is logged once, not for every file and attempt.
TEST_F(DataFileUpdate, AFullDiskFailsEachFileOnceAndIsLoggedOnce) {
  serve({{"one.bd", "one", 2}, {"two.bd", "two", 2}, {"three.bd", "three", 2}});
  ASSERT_TRUE(fetch().has_value());
  struct NoSpace : durable_file::SystemCalls {
    std::ptrdiff_t write(int, const char*, std::size_t) override {
      errno = ENOSPC;
      return -1;
    }
  } noSpace;
  durable_file::useSystemCalls(&noSpace);
  const bool downloaded = download();
  durable_file::useSystemCalls(nullptr);
  EXPECT_FALSE(downloaded);
  EXPECT_EQ(fileRequests().size(), 3u);
  EXPECT_EQ(reports_.back(), (Report{DownloadState::DownloadEnded, 0, 3}));
  const std::string logs = allLogs();
  EXPECT_NE(logs.find("the disk is full"), std::string::npos);
  EXPECT_EQ(logs.find("the disk is full"), logs.rfind("the disk is full"));
  EXPECT_EQ(logs.find("下载失败(Sub)"), std::string::npos);

  // Space again: the next run fetches them.
  EXPECT_TRUE(download());
  EXPECT_EQ(readWholeFile(downloadFolder() / "three.bd"), "three");
}

TEST_F(DataFileUpdate, NotFoundWrongBodiesAndNoRepliesAreFailedFiles) {
  serve({{"gone.bd", "gone", 2}, {"wrong.bd", "right bytes", 2}, {"closed.bd", "closed", 2}});
  ASSERT_TRUE(fetch().has_value());
  standIn_->script(
      Json::array({{{"path", "/files/" + salted("gone.bd")}, {"status", 404}, {"body", "Not Found"}},
                   {{"path", "/files/" + salted("wrong.bd")}, {"status", 200}, {"body", "wrong bytes"}},
                   {{"path", "/files/" + salted("closed.bd")}, {"close", true}}}));
  EXPECT_FALSE(download());
  EXPECT_EQ(reports_.back(), (Report{DownloadState::DownloadEnded, 0, 3}));
  const auto requests = fileRequests();
  EXPECT_EQ(std::count(requests.begin(), requests.end(), "/files/" + salted("gone.bd")), 4);
  EXPECT_EQ(std::count(requests.begin(), requests.end(), "/files/" + salted("wrong.bd")), 4);
  EXPECT_NE(allLogs().find("下载失败(listen): " + standIn_->accountHost() + "/files/" + salted("closed.bd")),
            std::string::npos);
  // Neither body became the file.
  EXPECT_NE(readWholeFile(downloadFolder() / "gone.bd"), "Not Found");
  EXPECT_NE(readWholeFile(downloadFolder() / "wrong.bd"), "wrong bytes");
  EXPECT_EQ(finished_, 0);
}

TEST_F(DataFileUpdate, UnsafeNamesAreNeitherSeededNorDownloaded) {
  serve({{"ok.bd", "fine", 2}});
  install("ok.bd", "fine");
  write(root_ / "lib" / "escaped.bd", "outside");
  // A list naming files outside the download folder.
  ResponseFetchDataFiles list;
  list.url = standIn_->accountHost() + "/files/";
  list.majorVersion = 12;
  list.clientVersion = "1.4.2";
  list.files = {{"ok.bd", salted("ok.bd"), md5("fine"), 2},
                {"../escaped.bd", salted("ok.bd"), md5("outside"), 2},
                {"/abs.bd", salted("ok.bd"), md5("fine"), 2},
                {"a\\b.bd", salted("ok.bd"), md5("fine"), 2}};
  record(list);
  EXPECT_EQ(readWholeFile(downloadFolder() / "ok.bd"), "fine");
  EXPECT_EQ(readWholeFile(root_ / "lib" / "escaped.bd"), "outside");

  EXPECT_FALSE(download());
  EXPECT_TRUE(fileRequests().empty());
  EXPECT_EQ(reports_.front(), (Report{DownloadState::Downloading, 0, 3}));
  EXPECT_EQ(reports_.back(), (Report{DownloadState::DownloadEnded, 0, 3}));
  EXPECT_EQ(readWholeFile(root_ / "lib" / "escaped.bd"), "outside");
  EXPECT_FALSE(fs::exists("/abs.bd"));
}

TEST_F(DataFileUpdate, WithoutAFetchTheStoredListIsUsed) {
  // No version file: false, no hook.
  EXPECT_FALSE(download());
  EXPECT_TRUE(reports_.empty());

  // A failed fetch changes nothing and calls no hook.
  serve({{"a.bd", "stored list", 4}});
  standIn_->script({{"path", "/fetchDataFiles"}, {"status", 500}, {"body", "down"}});
  EXPECT_FALSE(fetch().has_value());
  EXPECT_FALSE(fs::exists(downloadFolder()));
  EXPECT_TRUE(status_.empty());
  EXPECT_EQ(ConfigManager::latestClientVersion, std::nullopt);

  // A stored list from an earlier run: its "url" forms the addresses.
  Json version = {{"url", standIn_->accountHost() + "/files/"},
                  {"majorVersion", 12},
                  {"clientVersion", ""},
                  {"files",
                   {{{"originFile", "a.bd"},
                     {"saltedFile", salted("a.bd")},
                     {"md5", md5("stored list")},
                     {"minorVersion", 4}}}}};
  write(downloadFolder() / "version", version.dump());
  EXPECT_TRUE(download());
  EXPECT_EQ(ConfigManager::dataBaseUrl, standIn_->accountHost() + "/files/");
  EXPECT_EQ(readWholeFile(downloadFolder() / "a.bd"), "stored list");
  EXPECT_EQ(finished_, 1);

  // A version file that does not decode ends the run as a network failure would.
  write(downloadFolder() / "version", "{\"url\":1}");
  reports_.clear();
  EXPECT_FALSE(download());
  EXPECT_EQ(reports_, std::vector<Report>{(Report{DownloadState::DownloadEnded, 0, 0})});
  EXPECT_NE(allLogs().find("下载出现网络异常!"), std::string::npos);
}

TEST_F(DataFileUpdate, AListThatDoesNotDecodeFailsTheFetch) {
  serve({});
  standIn_->script(
      {{"path", "/fetchDataFiles"}, {"status", 200}, {"body", R"({"url":"x","majorVersion":12})"}});
  auto future = Dizezo::fetchConfigs();
  ASSERT_TRUE(waitFor(future));
  EXPECT_THROW(future.result(), DecodeError);
  EXPECT_FALSE(fs::exists(downloadFolder()));
  EXPECT_TRUE(status_.empty());
}

// The whole way: the stand-in serves a newer set made by the data-set generator; the installed
// set is the generator's small one.
TEST_F(DataFileUpdate, ANewerServedSetIsDownloadedAndTakenIntoUseAtTheNextStart) {
  // The generator's small set, installed as the program's own under "assets/data".
  const fs::path installed = root_ / "install" / "assets" / "data";
  fs::copy(fs::path(OLLARO_DATASET_SMALL_DIR) / "data", installed, fs::copy_options::recursive);
  const fs::path newer = fs::path(OLLARO_DATASET_NEWER_DIR) / "download";
  ConfigManager::forceStable = false;
  Dizezo::appLang = Dizezo::dataLang = Dizezo::secondDataLang = "en";
  StandInProcess::Options options;
  options.dataFolder = newer.string();
  standIn_ = std::make_unique<StandInProcess>(options);
  ASSERT_TRUE(standIn_->running()) << standIn_->error();
  Dizezo::config.loginHost = standIn_->accountHost();

  ASSERT_TRUE(waitFor(Dizezo::initializeData(), 60000));
  const int installedVersion = ConfigManager::dataVersion;
  EXPECT_GT(installedVersion, 0);
  EXPECT_NE(allLogs().find("从Bundle读取数据文件"), std::string::npos);

  // The files that differ from the installed ones.
  const auto served = ResponseFetchDataFiles::decode(readWholeFile(newer / "version"));
  std::vector<std::string> changed;
  int newest = 0;
  for (const auto& f : served.files) {
    newest = std::max(newest, f.minorVersion);
    if (md5(readWholeFile(installed / f.originFile)) != f.md5) {
      changed.push_back("/files/" + f.saltedFile);
    }
  }
  ASSERT_FALSE(changed.empty());
  ASSERT_LT(changed.size(), served.files.size());
  ASSERT_GT(newest, installedVersion);

  ASSERT_TRUE(fetch().has_value());
  EXPECT_EQ(status_, (std::vector<std::pair<bool, bool>>{{false, true}}));
  EXPECT_TRUE(download());
  auto fetched = fileRequests();
  std::sort(fetched.begin(), fetched.end());
  std::sort(changed.begin(), changed.end());
  EXPECT_EQ(fetched, changed);
  EXPECT_EQ(finished_, 1);
  EXPECT_EQ(reports_.back(), (Report{DownloadState::DownloadEnded, static_cast<int>(changed.size()),
                                     static_cast<int>(changed.size())}));

  // The next start promotes the download and loads it.
  {
    std::lock_guard lock(logMutex_);
    logLines_.clear();
  }
  ASSERT_TRUE(waitFor(Dizezo::initializeData(), 60000));
  EXPECT_EQ(ConfigManager::dataVersion, newest);
  EXPECT_NE(allLogs().find("从Stable读取数据文件"), std::string::npos);
  EXPECT_NE(allLogs().find("检查本地可更新数据: 更新完毕"), std::string::npos);
}

}  // namespace
