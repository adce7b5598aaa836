/*
 * Looks each target up afresh through `UserData::current()`, so each lookup returns null and each
 * after-write step skips its user-data part when no user data exists. The after-write steps only
 * fire signals or restart a delayed request; the write itself is the chooser's.
 */
#include "domain/wiki/choose/choose_targets.h"

#include <algorithm>
#include <string>

#include "base/buildsim/records/simulator_preset.h"
#include "base/sdk/core/logger.h"
#include "domain/gamedata/delay_requests/delay_requests.h"
#include "domain/gamedata/user_data.h"
#include "domain/gamedata/user_data_protocol.h"
#include "domain/pages/artian/artian_weapon_state.h"
#include "domain/wiki/lists/list_delegate.h"

namespace choose_targets {

UserData* userData() {
  return UserData::current().get();
}

SimulatorPreset* preset() {
  UserData* ud = userData();
  return ud ? &ud->curSimCondition : nullptr;
}

void presetWritten() {
  if (const SimulatorPreset* conditions = preset()) conditions->applyChanges();
}

void buildWritten(UserBuild& build) {
  // The build is marked before the signal fires, so listeners already see it as modified.
  build.modified = true;
  if (UserData* ud = userData()) ud->buildsChanged.rebuild();
}

void decorLimitsWritten() {
  if (UserData* ud = userData()) ud->decorsChanged.rebuild();
  // This runs whether or not user data exists.
  userdata::decorDelayRequest().delayRequest();
}

void artianWritten() {
  PageEditArtianWeaponState::fresher.rebuild();
}

std::int64_t indexIn(const std::vector<std::int64_t>& list, std::int64_t value) {
  const auto it = std::find(list.begin(), list.end(), value);
  // With list {4, 7, 4}, value 4 gives 0 and value 9 gives −1.
  return it == list.end() ? -1 : it - list.begin();
}

void toggleIn(std::vector<std::int64_t>& list, std::int64_t value, bool chosen) {
  // Removing before appending keeps one copy per tick: ticking 7 in {7, 3} gives {3, 7}, and
  // unticking 7 gives {3}.
  if (const auto it = std::find(list.begin(), list.end(), value); it != list.end()) list.erase(it);
  if (chosen) list.push_back(value);
}

void replaceGear(ListDelegate& chooser, UserDataProtocol& slot, std::int64_t id, bool chosen,
                 const std::function<void()>& put, const std::function<void()>& empty) {
  const std::int64_t previous = slot.gearId;
  // The id is zeroed before the old card rebuilds, so that card reads itself as no longer chosen.
  slot.gearId = 0;
  chooser.state(previous).rebuild();
  if (chosen) {
    put();
    chooser.state(id).rebuild();
  } else {
    empty();
  }
}

void nothingToWrite(std::string_view what, std::int64_t id) {
  Logger::get("Choosers").warning(std::string(what) + ": nothing to write " + std::to_string(id) + " into");
}

}  // namespace choose_targets
