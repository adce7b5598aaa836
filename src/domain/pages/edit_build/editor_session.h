// The two ends of an editing session, without the page: which build the editor works on when it
// opens, and what a successful save reply changes in the saved builds.
//
// The editor never edits a saved build: it works on a copy. Nothing of the saved list changes
// before the service has answered a save, so a failed save loses nothing and changes nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

class UserBuild;

namespace edit_build {

struct OpenRequest {
  // The saved build to edit; 0 for a new one.
  std::int64_t id = 0;
  // A new build's share code; read only when `id` is 0.
  std::optional<std::string> code{};
  // The saved build is copied and saved as a new one.
  bool saveas = false;
  // Put into a new build's talisman slot when above 0 (a code does not carry it).
  std::int64_t tid = -1;
};

// The working copy: a copy of the saved build `id` (with id 0 for `saveas`), a new empty build,
// or the build of the code with `tid` in its talisman slot. None when the code does not decode or
// no saved build has the id.
std::shared_ptr<UserBuild> openWorkingCopy(const OpenRequest& request,
                                           const std::vector<std::shared_ptr<UserBuild>>& saved);

// Applies a successful "/user/builds/save" reply: the build takes the reply's id and last
// modified time (and, when it was new, its creation time), stops being modified, and goes into
// `saved`: a new build at the end with a sort id after the last one, a saved one in place of the
// build with its id (at the end, keeping its sort id, when none has it any more). Returns the [id, sort id]
// pairs the sort request must send: the new build's, every build's when the list had to be respaced, none for
// a build saved before. None, changing nothing, when the reply holds no usable id.
std::optional<std::vector<std::pair<std::int64_t, std::int64_t>>> recordSavedBuild(
    std::vector<std::shared_ptr<UserBuild>>& saved, const std::shared_ptr<UserBuild>& build,
    const nlohmann::ordered_json& reply);

}  // namespace edit_build
