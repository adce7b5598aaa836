// What a successful "/user/talismans/save" reply changes in the saved talismans.
//
// Nothing of the collection changes before the service has answered: a failed save loses nothing
// and changes nothing, and the editor keeps its modified copy.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

class UserTalisman;

namespace edit_talisman {

// The talisman takes the reply's id and last change (a new one also its creation time) and stops
// being modified. A new talisman goes to the end of `saved` with a sort id after the last one; a
// saved one replaces the talisman with its id, in place (nothing is added when none has it any
// more: the next sync brings it). Returns the [id, sort id] pairs the sort request must send: the
// new talisman's, every talisman's when the list had to be respaced, none for one saved before.
// None, changing nothing, when the reply holds no usable id.
std::optional<std::vector<std::pair<std::int64_t, std::int64_t>>> recordSavedTalisman(
    std::vector<std::shared_ptr<UserTalisman>>& saved, const std::shared_ptr<UserTalisman>& talisman,
    const nlohmann::ordered_json& reply);

}  // namespace edit_talisman
