#include "app/program/program_services.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPromise>

#include "sdk/core/config_manager.h"
#include "sdk/data/asset_bundle.h"
#include "sdk/service/dizezo.h"

namespace {

template <class T>
QFuture<T> readyFuture(T value) {
  QPromise<T> promise;
  promise.start();
  promise.addResult(std::move(value));
  promise.finish();
  return promise.future();
}

}  // namespace

DizezoConfig ProgramStartupBackend::makeConfig(bool testHost) {
  return configFor ? configFor(testHost) : DizezoConfig::fromBuildSettings(testHost);
}

void ProgramStartupBackend::setForceStable() {
  ConfigManager::forceStable = true;
}

QFuture<void> ProgramStartupBackend::initializeData() {
  return Dizezo::initializeData();
}

void ProgramStartupBackend::initAnalytics() {}
void ProgramStartupBackend::analyticsSignIn(const std::string&) {}
void ProgramStartupBackend::analyticsSignOff() {}
void ProgramStartupBackend::initCache() {}
void ProgramStartupBackend::installUpdateHooks(UpdateHooks hooks) {
  hooks_ = std::move(hooks);
}
void ProgramStartupBackend::autoLogin() {}
QFuture<bool> ProgramStartupBackend::fetchConfigs() {
  return readyFuture(false);
}
QFuture<bool> ProgramStartupBackend::downloadConfigs() {
  return readyFuture(false);
}
std::string ProgramStartupBackend::latestClientVersion() const {
  return "0.0.0";
}
int ProgramStartupBackend::latestDataVersion() const {
  return 0;
}
void ProgramStartupBackend::flushSaves(std::function<void()> done) {
  done();
}

std::shared_ptr<ProgramStartupBackend> installProgramServices() {
  AssetBundle::setInstalledRoot(
      AssetBundle::locateBeside(QCoreApplication::applicationDirPath().toStdString()));
  auto backend = std::make_shared<ProgramStartupBackend>();
  StartupBackend::install(backend);
  return backend;
}
