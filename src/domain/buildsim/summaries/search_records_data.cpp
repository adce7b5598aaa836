// The members of the worker-side search records that read the game tables, the localisation or
// the settings registry, so they are defined on the interface side.
#include <string>

#include "base/buildsim/records/gear_build.h"
#include "base/buildsim/records/gem_info.h"
#include "base/buildsim/records/simulator_preset.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/decor_row.h"
#include "domain/gamedata/local.h"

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
