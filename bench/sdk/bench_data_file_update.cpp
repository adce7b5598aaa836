// The data-file update as it runs after a data-language change that emptied the download folder:
// the list fetched from the stand-in service, the download folder seeded from the installed files,
// every present file checked and the changed ones downloaded. What it measures is what a tap
// meanwhile waits for: the longest time the interface thread did not get to a timer posted for
// every turn of its event loop, beside the whole update's time.
//
// The installed set is the build tree's assets/ (the dataset_default target writes it); the served
// set is a copy of it in which a few files differ, so those few are downloaded.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/data/asset_bundle.h"
#include "base/sdk/data/data_path_type.h"
#include "base/sdk/data/response_fetch_data_files.h"
#include "base/sdk/service/dizezo.h"
#include "installed_set.h"
#include "smoke_run.h"
#include "standin_process.h"

namespace fs = std::filesystem;

namespace {

// Files of the served copy whose bytes differ from the installed ones: downloaded every run.
constexpr int kChangedServedFiles = 4;

// The scratch folders of this process: per-user folders and the served copy.
fs::path updateBenchScratch() {
  return kBuildRoot / "bench_scratch" / ("data_file_update_" + std::to_string(::getpid()));
}

// The served copy of the installed data files, a few of them changed; empty when there is no set.
fs::path makeServedCopy() {
  const fs::path data = kBuildRoot / "assets" / "data";
  const fs::path served = updateBenchScratch() / "served";
  fs::remove_all(served);
  fs::create_directories(served);
  int changed = 0;
  for (const auto& entry : fs::directory_iterator(data)) {
    if (!entry.is_regular_file()) continue;
    const fs::path copy = served / entry.path().filename();
    fs::copy_file(entry.path(), copy);
    if (changed < kChangedServedFiles && entry.path().filename() != "bundle.bd") {
      std::ofstream(copy, std::ios::binary | std::ios::app) << "served change";
      ++changed;
    }
  }
  return served;
}

// Records the longest gap between two turns of the interface thread's event loop while it runs.
class UpdateStallProbe {
 public:
  UpdateStallProbe() {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      const qint64 now = clock_.nsecsElapsed();
      longestNs_ = std::max(longestNs_, now - lastNs_);
      lastNs_ = now;
    });
    clock_.start();
    timer_.start();
  }
  double longestMs() const { return static_cast<double>(longestNs_) / 1e6; }

 private:
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 lastNs_ = 0;
  qint64 longestNs_ = 0;
};

struct UpdateRun {
  bool fetched = false;
  bool downloaded = false;
  double totalMs = 0;
  double longestStallMs = 0;
};

// One update from an absent download folder to a complete downloaded set.
UpdateRun updateOnce() {
  ConfigManager::purgeFolder(DataPathType::DOWNLOAD);
  UpdateRun run;
  QEventLoop loop;
  QElapsedTimer clock;
  clock.start();
  UpdateStallProbe probe;
  Dizezo::fetchConfigs().then(&loop, [&](const std::optional<ResponseFetchDataFiles>& list) {
    run.fetched = list.has_value();
    if (!run.fetched) return loop.quit();
    ConfigManager::downloadConfigs([&](bool ok) {
      run.downloaded = ok;
      loop.quit();
    });
  });
  loop.exec();
  run.totalMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  run.longestStallMs = probe.longestMs();
  return run;
}

void BM_DataFileUpdateAfterPurge(benchmark::State& state) {
  if (!haveInstalledSet()) {
    state.SkipWithError("no installed data set: build the dataset_default target");
    return;
  }
  ConfigManager::libFolder = updateBenchScratch() / "lib";
  fs::remove_all(ConfigManager::libFolder);
  fs::create_directories(ConfigManager::libFolder / "assets");
  AssetBundle::setInstalledRoot(kBuildRoot);
  Dizezo::config = DizezoConfig::fromBuildSettings(false);
  StandInProcess::Options options;
  options.dataFolder = makeServedCopy().string();
  StandInProcess standIn(options);
  if (!standIn.running()) {
    state.SkipWithError(("the stand-in did not start: " + standIn.error()).c_str());
    return;
  }
  Dizezo::config.loginHost = standIn.accountHost();
  Dizezo::config.appHost = standIn.appHost();
  Logger::setRootLevel(LogLevel::WARNING);

  std::vector<double> stalls;
  for (auto _ : state) {
    const UpdateRun run = updateOnce();
    if (!run.fetched || !run.downloaded) {
      state.SkipWithError("the update did not complete");
      break;
    }
    state.SetIterationTime(run.totalMs / 1000.0);
    stalls.push_back(run.longestStallMs);
  }
  fs::remove_all(updateBenchScratch());
  if (stalls.empty()) return;
  std::sort(stalls.begin(), stalls.end());
  // Per update its longest stall: the median update's and the worst update's.
  state.counters["stall_median_ms"] = stalls[stalls.size() / 2];
  state.counters["stall_max_ms"] = stalls.back();
}
BENCHMARK(BM_DataFileUpdateAfterPurge)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(smokeRun() ? 1 : 10)
    ->Repetitions(repetitions(3));

}  // namespace
