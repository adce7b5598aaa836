#include "app/program/program_shell_data.h"

#include "domain/buildsim/coordinator/cache_simulator.h"

#include "base/sdk/core/config_manager.h"
#include "base/sdk/service/dizezo.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/delay_requests/unsent_saves.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/persist.h"
#include "domain/gamedata/user_data.h"
#include "domain/gamedata/user_talisman.h"

QString ProgramShellData::tr(const QString& key, const QString& defaultText) const {
  const std::string def = defaultText.toStdString();
  return QString::fromStdString(Local::tr(key.toStdString(), Local::TrOptions{.def = def}));
}

void ProgramShellData::setActivePrimaryColor(std::uint32_t rgb) {
  Local::setActivePrimaryColor(rgb);
}

bool ProgramShellData::hasTable(const std::string& name) const {
  // A table the cache registered an entry for ("weapons" stands for the weapon types' tables), or
  // one the data set loaded; nothing else an address names reaches a delegate.
  return !name.empty() && (Cache::hasEntryHandler(name) || ConfigManager::getTable(name + ".td") != nullptr);
}

std::shared_ptr<ListDelegateBase> ProgramShellData::chooseDelegate(const std::string& usage,
                                                                   const std::string& main) const {
  return Cache::hasChooseDelegate(usage, main) ? Cache::getChooseDelegate(usage, main) : nullptr;
}

std::shared_ptr<ListDelegateBase> ProgramShellData::listDelegate(const std::string& table) const {
  return Cache::hasListDelegate(table) ? Cache::getListDelegate(table) : nullptr;
}

void ProgramShellData::updateWikiHistory(const std::string& url) {
  if (Cache::ud) Cache::ud->updateWikiHistory(url);
}

std::shared_ptr<UserTalisman> ProgramShellData::importTalisman(const std::string& text) const {
  auto talisman = std::make_shared<UserTalisman>();
  talisman->importData(text);
  return talisman;
}

FlowInt* ProgramShellData::syncState() const {
  return Cache::ud ? &Cache::ud->syncState : nullptr;
}

void ProgramShellData::resetUserData() {
  if (Cache::ud) Cache::ud->reset();
}

void ProgramShellData::updateUserData(const nlohmann::ordered_json& userData) {
  if (!Cache::ud) return;
  // What an earlier run could not save for this user goes into the synced lists and is saved.
  unsent_saves::takeBack(*Cache::ud, Dizezo::ptid);
  Cache::ud->updateUserData(userData);
  // The reply may show that the service holds them already.
  unsent_saves::confirmed(*Cache::ud);
}

bool ProgramShellData::readDebugMode() const {
  return persist::getBool("app_debug_mode").value_or(false);
}

void ProgramShellData::writeDebugMode(bool on) {
  persist::setBool("app_debug_mode", on);
}

FlowState* ProgramShellData::simUpdate() const {
  const std::shared_ptr<CacheSimulatorPort>& simulator = Cache::startup().simulator;
  return simulator ? &simulator->simUpdate() : nullptr;
}

bool ProgramShellData::searchWorking() const {
  return Cache::startup().simulator &&
         CacheSimulator::instance().simulator().state == BuildSimulatorState::Working;
}
