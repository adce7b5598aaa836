// Start-up data load on the installed default synthetic set: Dizezo.initializeData with the
// localisation maps, and the MD5 walk of a complete stored set.
//
// Targets (Release, one core: taskset -c 0): initializeData < 1.5 s; checkDataFullSet hashing
// ≥ 100 MB/s. The set is the build tree's assets/ (the dataset_default target writes it).
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/data/asset_bundle.h"
#include "base/sdk/data/data_path_type.h"
#include "base/sdk/data/data_set_inputs.h"
#include "base/sdk/data/i18n_manager.h"
#include "base/sdk/data/load_cache.h"
#include "base/sdk/data/response_fetch_data_files.h"
#include "base/sdk/formats/encryption.h"
#include "base/sdk/service/dizezo.h"
#include "installed_set.h"

namespace fs = std::filesystem;

namespace {

// The entry point's application.
QCoreApplication& app() {
  return *QCoreApplication::instance();
}

// Per-user folders of the benchmark, emptied at the start of each benchmark.
void freshLibFolder() {
  ConfigManager::libFolder = kBuildRoot / "bench_scratch" / "dataset_load";
  fs::remove_all(ConfigManager::libFolder);
  fs::create_directories(ConfigManager::libFolder / "assets");
}

void useInstalledSet() {
  AssetBundle::setInstalledRoot(kBuildRoot);
  Dizezo::config = DizezoConfig::fromBuildSettings(false);
  Dizezo::appLang = "chs";
  Dizezo::dataLang = "chs";
  Dizezo::secondDataLang = "en";
  ConfigManager::inputs = Dizezo::dataSetInputs();
}

// Every record at FINEST formatted into a buffer, as the log buffer of the program does.
class LogSink {
 public:
  LogSink() {
    Logger::setRootLevel(LogLevel::FINEST);
    sub_ = Logger::listen([this](const LogRecord& r) {
      std::lock_guard lock(mutex_);
      lines_.push_back(formatLogLine(r));
    });
  }
  std::size_t size() {
    std::lock_guard lock(mutex_);
    return lines_.size();
  }
  void clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
  LogSubscription sub_;
};

void loadOnce(LogSink& log) {
  // The interface thread waits in its event loop, as the program's does while the window paints.
  QEventLoop loop;
  Dizezo::initializeData().then(&loop, [&loop] { loop.quit(); });
  loop.exec();
  log.clear();
}

void reportLoad(benchmark::State& state) {
  state.counters["containers"] = static_cast<double>(ConfigManager::loadCache().size());
  state.counters["texts"] =
      static_cast<double>(I18nManager::cachedi18n.size() + I18nManager::cachedSecondi18n.size());
  state.counters["dataVersion"] = ConfigManager::dataVersion;
}

// The load at program start: the first in the process, so every table, text and map is made in
// memory the process has not touched yet.
void BM_InitializeDataFirstLoad(benchmark::State& state) {
  if (!haveInstalledSet()) {
    state.SkipWithError("no installed data set: build the dataset_default target");
    return;
  }
  app();
  freshLibFolder();
  useInstalledSet();
  LogSink log;
  for (auto _ : state) loadOnce(log);
  reportLoad(state);
}
BENCHMARK(BM_InitializeDataFirstLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// A reload, as when the application root restarts (language change, finished update).
void BM_InitializeDataReload(benchmark::State& state) {
  if (!haveInstalledSet()) {
    state.SkipWithError("no installed data set: build the dataset_default target");
    return;
  }
  app();
  freshLibFolder();
  useInstalledSet();
  LogSink log;
  for (auto _ : state) loadOnce(log);
  reportLoad(state);
}
BENCHMARK(BM_InitializeDataReload)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CheckDataFullSet(benchmark::State& state) {
  if (!haveInstalledSet()) {
    state.SkipWithError("no installed data set: build the dataset_default target");
    return;
  }
  freshLibFolder();
  useInstalledSet();
  // The installed files as a complete stored set, each listed with its digest.
  const fs::path data = kBuildRoot / "assets" / "data";
  const fs::path stable = ConfigManager::getDataPath(DataPathType::STABLE);
  const auto list = Encryption::parse(AssetBundle::installed()->load("assets/data/bundle.bd"));
  ResponseFetchDataFiles version;
  version.url = "http://127.0.0.1/";
  version.majorVersion = 12;
  std::int64_t bytes = 0;
  for (const auto& name : *list.lines()) {
    if (!fs::exists(data / name)) continue;
    fs::create_directories((stable / name).parent_path());
    fs::copy_file(data / name, stable / name, fs::copy_options::overwrite_existing);
    bytes += static_cast<std::int64_t>(fs::file_size(stable / name));
    version.files.push_back({name, name, ConfigManager::getMd5(stable / name), 1});
  }
  ConfigManager::saveFile(stable / "version", version.encode());
  Logger::setRootLevel(LogLevel::INFO);
  for (auto _ : state) {
    const int result = ConfigManager::checkDataFullSet(DataPathType::STABLE);
    if (result != 1) state.SkipWithError("the stored set did not pass its check");
    benchmark::DoNotOptimize(result);
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["files"] = static_cast<double>(version.files.size());
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_CheckDataFullSet)->Unit(benchmark::kMillisecond);

}  // namespace
