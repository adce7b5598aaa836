// The data-file update: the fetched file list becomes the download set's version file, and every
// listed file that is missing or damaged is downloaded, checked against its MD5 and written.
//
// The decisions, the reports and the process-wide values stay on the interface thread; reading,
// hashing and writing the files runs on a thread of its own, so a tap during an update is answered
// at once. That thread takes one job at a time, in the order they were asked for: two updates that
// overlap (the start-up's and one the user asked for) never write the same file at once, and a
// file read after a write sees what was written. The downloads are concurrent network operations
// whose completions arrive one at a time through the event loop.
#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QPromise>
#include <QtCore/QThreadPool>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>
#include <type_traits>
#include <utility>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/thread_stop.h"
#include "base/sdk/core/service_retry.h"
#include "base/sdk/data/asset_bundle.h"
#include "base/sdk/data/data_file_names.h"
#include "base/sdk/data/data_path_type.h"
#include "base/sdk/data/response_fetch_data_files.h"
#include "base/sdk/platform/qt_scheduler.h"
#include "base/sdk/service/dizezo.h"
#include "base/sdk/service/download_state.h"
#include "base/sdk/service/stall_watch.h"
#include "base/sdk/service/tav_requests.h"

namespace fs = std::filesystem;

namespace {

// The pause before another attempt (longer when the host asks for longer: its Retry-After), and
// how many attempts follow the first.
constexpr std::chrono::milliseconds kRetryPause{100};
constexpr int kRetries = 3;

// The pauses between attempts run on the program's scheduler; a process without one (a tool, a
// test) has the event loop's.
Scheduler* eventLoopClock() {
  static auto* clock = new QtScheduler();  // lives for the process, like the downloads' client
  return clock;
}

// A client of its own: downloads are plain GETs without the service's headers, and large
// transfers should not hold up the service requests. The program's end deletes it, which drops
// the downloads under way and joins its network thread: left running, that thread could still
// be receiving while the exit handlers destroy the network library's globals.
QNetworkAccessManager*& downloadClient() {
  static QNetworkAccessManager* client = nullptr;
  return client;
}
QNetworkAccessManager& downloadNetwork() {
  if (!downloadClient()) {
    downloadClient() = new QNetworkAccessManager();
    static ThreadStop listed("data-file downloads", {}, [] { delete std::exchange(downloadClient(), nullptr); });
  }
  return *downloadClient();
}

// The one thread the update's file work runs on. A single thread rather than the shared pool:
// its jobs run in the order asked and never side by side, and a long seeding does not hold up
// the pool's other users (the data load, picture decoding). The program's end waits for the job
// under way, which stops at its next file, and joins the thread.
struct UpdateFileThread {
  UpdateFileThread() { pool.setMaxThreadCount(1); }
  QThreadPool pool;
  ThreadStop listed{"data-file update", {}, [this] { pool.waitForDone(); }};
};
QThreadPool& updateFileThread() {
  static UpdateFileThread thread;
  return thread.pool;
}

// Runs `work` on the update's file thread, then `then` with its result on the interface thread.
// A job that the program's end reaches is not done, or its result is dropped, and `then` is not
// called: nothing is taken from work stopped half-way.
template <typename Work, typename Then>
void onUpdateFileThread(Work work, Then then) {
  using Result = std::invoke_result_t<Work&>;
  QtConcurrent::run(&updateFileThread(),
                    [work = std::move(work)](QPromise<Result>& promise) mutable {
                      if (!ThreadStop::ending()) {
                        Result result = work();
                        if (!ThreadStop::ending()) {
                          promise.addResult(std::move(result));
                          return;
                        }
                      }
                      promise.future().cancel();
                    })
      .then(QCoreApplication::instance(), std::move(then));
}

std::string md5Hex(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toStdString();
}

// Runs `fn` on the next turn of the event loop, so an answer never comes inside the call.
void nextTurn(std::function<void()> fn) {
  QTimer::singleShot(0, QCoreApplication::instance(), std::move(fn));
}

void reportState(DownloadState state, int done, int total) {
  if (Dizezo::dataDownloadState) Dizezo::dataDownloadState(state, done, total);
}

// The pieces of a dotted version: each a decimal integer, 0 when it is not one.
std::vector<long long> versionParts(const std::string& version) {
  std::vector<long long> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = version.find('.', start);
    const std::string piece =
        version.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    long long value = 0;
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    parts.push_back(ec == std::errc() && end == piece.data() + piece.size() && !piece.empty() ? value : 0);
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return parts;
}

// On the file thread: a missing download folder is seeded with the installed files whose MD5
// matches, then the list becomes its version file. Throws when a file cannot be written.
void recordFetchedList(const ResponseFetchDataFiles& list, const fs::path& folder, const std::string& assets) {
  if (!fs::exists(folder)) {
    Dizezo::log().finest("下载目录不存在，从包裹中将符合md5校验的文件拷贝过去！");
    fs::create_directories(folder);
    const auto bundle = AssetBundle::installed();
    for (const auto& entry : list.files) {
      // The program ends: what was seeded stays (each file whole and checked), the rest is
      // downloaded as missing, and the version file is not written yet.
      if (ThreadStop::ending()) return;
      const auto target = DataFileNames::resolveInside(folder, entry.originFile);
      if (!target) {
        Dizezo::log().warning("[Dizezo] 跳过不安全的文件名: " + entry.originFile);
        continue;
      }
      std::vector<std::uint8_t> bytes;
      try {
        bytes = bundle->load(assets + "/" + entry.originFile);
      } catch (const std::exception&) {
        // Not installed: it is downloaded later like any missing file.
      }
      const QByteArray view(reinterpret_cast<const char*>(bytes.data()),
                            static_cast<qsizetype>(bytes.size()));
      if (md5Hex(view) != entry.md5) continue;
      ConfigManager::saveBinaryFile(*target, bytes);
      Dizezo::log().finest("重建Download目录，复制文件:" + assets + "/" + entry.originFile + " 到 " +
                           folder.string() + "/" + entry.originFile);
    }
  }
  ConfigManager::saveFile(folder / "version", list.encode());
}

// Creates the target with its parent folders and empties it, so it exists while its body is on
// the way; false when that is not possible.
bool prepareTarget(const fs::path& target, std::string& error) {
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot create " + target.string();
    return false;
  }
  return true;
}

// One file's download of a downloadConfigs run; its address is the set's address followed by
// `saltedFile`.
struct Job {
  std::string saltedFile;
  fs::path target;
  std::string md5;
  bool safe = true;
};

// What the file thread found for a downloadConfigs run.
struct DownloadPlan {
  bool listed = false;             // the download set has a version file
  std::optional<std::string> url;  // the address in it, once it decoded
  std::vector<Job> jobs;           // the files that are missing, damaged or have unsafe names
  std::optional<std::string> error;
};

// On the file thread: reads the download set's list and hashes every listed file present.
DownloadPlan planDownloads(const fs::path& folder) {
  DownloadPlan plan;
  const fs::path versionFile = folder / "version";
  std::error_code ec;
  if (!fs::is_regular_file(versionFile, ec)) return plan;
  plan.listed = true;
  try {
    std::ifstream in(versionFile, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) throw std::runtime_error("cannot read " + versionFile.string());
    const auto list = ResponseFetchDataFiles::decode(text);
    plan.url = list.url;
    for (const auto& entry : list.files) {
      if (ThreadStop::ending()) break;  // the program ends: the plan is dropped
      // An empty entry has no file to fetch; the set counts as complete without it.
      if (entry.isEmpty()) continue;
      Job job{entry.saltedFile, folder / entry.originFile, entry.md5};
      const auto target = DataFileNames::resolveInside(folder, entry.originFile);
      if (!target) {
        Dizezo::log().warning("[Dizezo] 文件名不安全，不下载: " + entry.originFile);
        job.safe = false;
        plan.jobs.push_back(std::move(job));
        continue;
      }
      job.target = *target;
      if (!fs::exists(job.target, ec)) {
        Dizezo::log().finest("文件不存在，重新下载: " + job.target.string());
        plan.jobs.push_back(std::move(job));
        continue;
      }
      const std::string md5 = ConfigManager::getMd5(job.target);
      if (md5 != entry.md5) {
        Dizezo::log().finest(md5 + " != " + entry.md5 + " MD5检查失败，重新下载: " + job.target.string());
        plan.jobs.push_back(std::move(job));
      }
    }
  } catch (const std::exception& e) {
    plan.error = e.what();
  }
  return plan;
}

// Downloads the planned files at once, reporting each completion, and answers when all are done.
void downloadPlannedFiles(const std::vector<Job>& jobs, const std::function<void(bool)>& answer) {
  struct Run {
    int total = 0;
    int completed = 0;
    int succeeded = 0;
  };
  auto run = std::make_shared<Run>();
  run->total = static_cast<int>(jobs.size());
  auto finish = [run, answer] {
    for (int i = run->succeeded; i < run->total; ++i) Dizezo::log().warning("文件下载失败: null");
    const std::string counts = std::to_string(run->succeeded) + "/" + std::to_string(run->total);
    Dizezo::log().fine("下载完成[" + counts + "]个文件");
    if (run->succeeded == run->total) {
      Dizezo::log().finest("通知回调方下载完毕");
      reportState(DownloadState::DownloadEnded, run->succeeded, run->total);
      if (run->succeeded == 0) return answer(true);
      // Whether the set is whole now hashes every file of it.
      return onUpdateFileThread([] { return ConfigManager::checkDataFullSet(DataPathType::DOWNLOAD); },
                                [answer](int complete) {
                                  if (complete > 0 && Dizezo::dataDownloadFinished) {
                                    Dizezo::dataDownloadFinished();
                                  }
                                  answer(true);
                                });
    }
    Dizezo::log().finest("下载没有完成[" + counts + "]");
    reportState(DownloadState::DownloadEnded, run->succeeded, run->total);
    answer(false);
  };
  if (jobs.empty()) return nextTurn(finish);

  reportState(DownloadState::Downloading, 0, run->total);
  auto completed = [run, finish](bool ok) {
    if (ok) ++run->succeeded;
    ++run->completed;
    reportState(DownloadState::Downloading, run->succeeded, run->total);
    if (run->completed == run->total) finish();
  };
  for (const auto& job : jobs) {
    if (!job.safe) {
      nextTurn([completed] { completed(false); });
      continue;
    }
    ConfigManager::downloadFile(ConfigManager::dataBaseUrl + job.saltedFile, job.target, job.md5,
                                [completed](std::optional<std::string> result) { completed(result.has_value()); });
  }
}

// A failed attempt: its kind and text for the log, and the pause its host asked for.
using AttemptFailed =
    std::function<void(const std::string& kind, const std::string& error, std::chrono::milliseconds retryAfter)>;

// What the file thread made of a downloaded body.
struct BodyOutcome {
  std::string md5;
  bool matches = false;
  std::optional<std::string> writeError;
  bool diskFull = false;  // the write failed for want of space: another attempt would fail too
};

// One attempt's GET; its body is checked and written on the file thread.
void requestDataFile(const std::string& address, const fs::path& target, const std::string& md5,
                     const std::function<void(std::optional<std::string>)>& done,
                     const AttemptFailed& attemptFailed) {
  QNetworkRequest request(QUrl(QString::fromStdString(address)));
  StallWatch::prepare(request);
  QNetworkReply* reply = downloadNetwork().get(request);
  // A host that takes the request and falls silent, before its reply or part-way through, fails
  // the attempt once nothing has moved for the limit; a slow but live transfer is never cut.
  StallWatch::watch(reply, "download of " + target.filename().string());

  auto body = std::make_shared<QByteArray>();
  QObject::connect(reply, &QNetworkReply::readyRead, reply,
                   [reply, body] { body->append(reply->readAll()); });
  QObject::connect(
      reply, &QNetworkReply::finished, reply, [reply, body, address, target, md5, done, attemptFailed] {
        reply->deleteLater();
        body->append(reply->readAll());
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const std::chrono::milliseconds none{0};
        if (!status.isValid()) return attemptFailed("listen", reply->errorString().toStdString(), none);
        const int code = status.toInt();
        if (code < 200 || code >= 300) {
          return attemptFailed("onError", "HTTP status " + std::to_string(code), tav_requests::retryAfterOf(*reply));
        }
        if (reply->error() != QNetworkReply::NoError) {
          return attemptFailed("onError", reply->errorString().toStdString(), none);
        }
        onUpdateFileThread(
            [bytes = *body, address, target, md5] {
              BodyOutcome outcome;
              outcome.md5 = md5Hex(bytes);
              outcome.matches = outcome.md5 == md5;
              if (!outcome.matches) return outcome;
              Dizezo::log().finer("下载完毕: " + target.string());
              Dizezo::log().finest("下载原始url: " + address);
              try {
                ConfigManager::saveBinaryFile(
                    target, std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                      static_cast<std::size_t>(bytes.size())));
              } catch (const std::system_error& e) {
                outcome.writeError = e.what();
                outcome.diskFull = e.code() == std::errc::no_space_on_device || e.code().value() == EDQUOT;
              } catch (const std::exception& e) {
                outcome.writeError = e.what();
              }
              return outcome;
            },
            [address, md5, size = body->size(), done, attemptFailed](const BodyOutcome& outcome) {
              const std::chrono::milliseconds none{0};
              if (!outcome.matches) return attemptFailed("onError", "md5 " + outcome.md5 + " != " + md5, none);
              // Another attempt would fail the same way; the full disk was logged where it was found.
              if (outcome.diskFull) return done(std::nullopt);
              if (outcome.writeError) return attemptFailed("Sub", *outcome.writeError, none);
              Dizezo::log().finest("\t文件大小: " + std::to_string(size));
              Dizezo::log().finest("\t文件md5: " + outcome.md5);
              done(address);
            });
      });
}

}  // namespace

void ConfigManager::updateDataVersion(const ResponseFetchDataFiles& fetched,
                                      std::function<void(std::exception_ptr)> done) {
  auto list = std::make_shared<const ResponseFetchDataFiles>(fetched);
  onUpdateFileThread(
      [list, folder = getDataPath(DataPathType::DOWNLOAD),
       assets = Dizezo::config.dataAssetFolder]() -> std::exception_ptr {
        try {
          recordFetchedList(*list, folder, assets);
          return nullptr;
        } catch (...) {
          return std::current_exception();
        }
      },
      [list, done = std::move(done)](const std::exception_ptr& error) {
        if (!error) {
          Dizezo::log().fine("资源文件获取完毕: " + std::to_string(list->files.size()) + "个");
          latestClientVersion = list->clientVersion.empty() ? std::string("0.0.0") : list->clientVersion;
          dataBaseUrl = list->url;
          for (const auto& entry : list->files) latestDataVersion = std::max(latestDataVersion, entry.minorVersion);
          if (Dizezo::dataUpdateStatus)
            Dizezo::dataUpdateStatus(checkClientNeedsUpdate(), dataVersion < latestDataVersion);
        }
        if (done) done(error);
      });
}

bool ConfigManager::checkClientNeedsUpdate() {
  if (!latestClientVersion) return false;
  const auto own = versionParts(Dizezo::config.clientVersion);
  const auto latest = versionParts(*latestClientVersion);
  for (std::size_t i = 0; i < 3; ++i) {
    if (i >= own.size() || i >= latest.size()) return false;
    if (latest[i] != own[i]) return latest[i] > own[i];
  }
  return false;
}

void ConfigManager::downloadConfigs(std::function<void(bool)> done) {
  auto answer = [done](bool ok) {
    if (done) done(ok);
  };
  onUpdateFileThread([folder = getDataPath(DataPathType::DOWNLOAD)] { return planDownloads(folder); },
                     [answer](const DownloadPlan& plan) {
                       if (!plan.listed) return nextTurn([answer] { answer(false); });
                       // Before this run's first fetch the stored list says where its files are served.
                       if (plan.url && !latestClientVersion) dataBaseUrl = *plan.url;
                       if (plan.error) {
                         Dizezo::log().severe(std::string("下载出现网络异常!\n") + *plan.error + "\n");
                         reportState(DownloadState::DownloadEnded, 0, 0);
                         return nextTurn([answer] { answer(false); });
                       }
                       downloadPlannedFiles(plan.jobs, answer);
                     });
}

namespace {

// One attempt of a file's download; `retry` attempts failed before it, and `loop` paces the next.
void attemptDownload(const std::string& address, const fs::path& target, const std::string& md5,
                     std::function<void(std::optional<std::string>)> done, int retry,
                     std::shared_ptr<ServiceRetry> loop) {
  AttemptFailed attemptFailed = [address, target, md5, done, retry, loop](
                                    const std::string& kind, const std::string& error,
                                    std::chrono::milliseconds retryAfter) {
    const std::string where = address + " to " + target.string();
    if (kind == "listen") {
      Dizezo::log().warning("下载失败(listen): " + where + "\n" + error + "\n" + " \n" + error);
    } else {
      Dizezo::log().warning("下载失败(" + kind + "): " + where + "\n" + error + "\n");
    }
    if (retry >= kRetries) {
      Dizezo::log().warning("下载文件失败: " + address + " 重试次数:" + std::to_string(retry));
      return done(std::nullopt);
    }
    ResponseData failure;
    failure.error = error;
    failure.retryAfter = retryAfter;
    loop->retry(failure, [address, target, md5, done, retry, loop] {
      // The pause is over: the loop lets go of this callback, which holds the loop.
      loop->cancel();
      attemptDownload(address, target, md5, done, retry + 1, loop);
    });
  };
  // Emptied on the file thread: an earlier write of the same file may still be queued there.
  onUpdateFileThread(
      [target] {
        std::string error;
        prepareTarget(target, error);
        return error;
      },
      [address, target, md5, done, attemptFailed](const std::string& error) {
        if (!error.empty()) return attemptFailed("Sub", error, std::chrono::milliseconds(0));
        requestDataFile(address, target, md5, done, attemptFailed);
      });
}

}  // namespace

void ConfigManager::downloadFile(const std::string& address, const fs::path& target, const std::string& md5,
                                 std::function<void(std::optional<std::string>)> done, int retry) {
  auto loop = std::make_shared<ServiceRetry>("the download of " + target.filename().string(),
                                             ServiceRetry::Backoff{kRetryPause, kRetryPause}, eventLoopClock());
  attemptDownload(address, target, md5, std::move(done), retry, std::move(loop));
}
