// What the build-page benchmarks share: the installed default set, the kit's seams, a search
// control of the benchmark's own, settings in memory, and fresh user data searching under one of
// the data set's named conditions (the entry point makes the offscreen application).
#pragma once

#include <memory>
#include <optional>

#include "app/program/program_kit_seams.h"
#include "base/buildsim/records/search_presets.h"
#include "base/sdk/core/memory_preferences_store.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/persist.h"
#include "domain/gamedata/user_data.h"
#include "features/pages/build/search_control.h"
#include "installed_set.h"
#include "ui/kit/theme_colors.h"

// Everything up to the settings; false without the installed set.
inline bool startBuildPagesBench(const char* name, std::shared_ptr<SearchControl> control) {
  if (!installedSetLoaded(name)) return false;
  SharedColor::assignDefaults();
  installProgramKitSeams();
  SearchControl::install(std::move(control));
  persist::sp = std::make_shared<MemoryPreferencesStore>();
  AppPersist::init();
  return true;
}

// Fresh user data whose search conditions are the data set's `preset`; false when it has none.
inline bool useSearchPreset(const char* preset) {
  Cache::ud = std::make_shared<UserData>();
  const std::optional<SimulatorPreset> conditions = search_presets::load(preset);
  if (!conditions) return false;
  Cache::ud->curSimCondition = *conditions;
  return true;
}
