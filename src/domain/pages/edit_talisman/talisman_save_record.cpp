/*
 * Applies a save reply to the working copy and the collection. The reply's id is checked first, so
 * a reply without one changes nothing. Then the copy takes the reply's id and times. It is either
 * put in place of the saved talisman with that id, or appended with a fresh sort id through
 * Reorder.
 */
#include "domain/pages/edit_talisman/talisman_save_record.h"

#include <algorithm>

#include "domain/gamedata/reorder.h"
#include "domain/gamedata/user_talisman.h"

namespace edit_talisman {

std::optional<std::vector<std::pair<std::int64_t, std::int64_t>>> recordSavedTalisman(
    std::vector<std::shared_ptr<UserTalisman>>& saved, const std::shared_ptr<UserTalisman>& talisman,
    const nlohmann::ordered_json& reply) {
  const auto id = reply.find("id");
  if (!reply.is_object() || id == reply.end() || !id->is_number_integer() || id->get<std::int64_t>() <= 0)
    return std::nullopt;
  // This is read before the id is overwritten, because an id of 0 marks a talisman that was never
  // saved.
  const bool isNew = talisman->id == 0;
  talisman->id = id->get<std::int64_t>();
  if (isNew) talisman->createTime = reply.value("createTime", nlohmann::ordered_json());
  talisman->lastModifiedTime = reply.value("lastModifiedTime", nlohmann::ordered_json());
  talisman->modified = false;
  if (!isNew) {
    const auto same = std::find_if(saved.begin(), saved.end(), [&](const std::shared_ptr<UserTalisman>& t) {
      return t && t->id == talisman->id;
    });
    if (same != saved.end()) *same = talisman;
    return std::vector<std::pair<std::int64_t, std::int64_t>>{};
  }
  return Reorder::appendWithSortID(saved, talisman);
}

}  // namespace edit_talisman
