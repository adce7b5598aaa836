// The members of the worker-side search records that read the game tables, the localisation or
// the settings registry, so they are defined on the interface side.
#include <string>

#include "buildsim/records/gear_build.h"
#include "buildsim/records/gem_info.h"
#include "buildsim/records/simulator_preset.h"
#include "gamedata/app_persist.h"
#include "gamedata/cache.h"
#include "gamedata/decor_row.h"
#include "gamedata/local.h"

IdMap<std::int64_t> GearBuild::getGems(bool weapon) const {
  return getGems(weapon, [](std::int64_t decorId) {
    return DecorRow::decorType(Cache::getTableRowByID("accessorydata", decorId));
  });
}

std::string GemInfo::toString() const {
  return toString([](std::int64_t decorId) { return Local::getDecorName(decorId); });
}

void SimulatorPreset::applyChanges() const {
  AppPersist::write("app_preset_conditions", toJsonText());
}
