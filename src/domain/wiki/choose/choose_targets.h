// The objects the choosers write into, and the step each target takes after a write.
//
// Targets belong to other parts of the program: the saved search conditions and the decoration
// limits to the user data, the build being edited to the build editor (published through the
// user data), the craft weapon to the artian editor's state. Choosers read them through these
// functions every time, never keeping one across openings, so a sign-out or a new user data
// object is never written through a stale reference. Plain C++; interface thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class ListDelegate;
class SimulatorPreset;
class UserDataProtocol;
class UserBuild;
class UserData;

namespace choose_targets {

// The user data in use, or null (no game data loaded).
UserData* userData();
// The saved search conditions, or null without user data.
SimulatorPreset* preset();

// After-write steps.
// Search conditions: the whole preset is stored under "app_preset_conditions".
void presetWritten();
// Build being edited: the build is marked modified and the editor's signal fires.
void buildWritten(UserBuild& build);
// Decoration limits: the limits' signal fires and the 5-second save restarts its wait.
void decorLimitsWritten();
// Artian editor: its refresh signal fires.
void artianWritten();

// The exclusion lists: the index of the first `value` in `list`, or −1; and the choice itself,
// which removes the first occurrence and, when `chosen`, appends the value at the end.
std::int64_t indexIn(const std::vector<std::int64_t>& list, std::int64_t value);
void toggleIn(std::vector<std::int64_t>& list, std::int64_t value, bool chosen);

// A build slot's gear replaced: the slot's gear id becomes 0 and the old gear's card loses its
// mark; then on a tick `put` puts `id` in and its card gets the mark, on an untick `empty`
// empties the slot. The caller runs the after-write step.
void replaceGear(ListDelegate& chooser, UserDataProtocol& slot, std::int64_t id, bool chosen,
                 const std::function<void()>& put, const std::function<void()>& empty);

// One log line for a choice that found no target to write (`what` names the chooser).
void nothingToWrite(std::string_view what, std::int64_t id);

}  // namespace choose_targets
