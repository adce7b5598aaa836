/*
 * Opens the editor's working copy and folds a save reply into the saved list. openWorkingCopy
 * picks a copy of a saved build by id, a fresh build, or the build decoded from a share code.
 * recordSavedBuild runs only after a reply: it checks the id first, then updates the build and
 * places it in the list. It returns the sort pairs that the sort request must send.
 */
#include "domain/pages/edit_build/editor_session.h"

#include <algorithm>

#include "domain/gamedata/reorder.h"
#include "domain/gamedata/user_build.h"

namespace edit_build {

std::shared_ptr<UserBuild> openWorkingCopy(const OpenRequest& request,
                                           const std::vector<std::shared_ptr<UserBuild>>& saved) {
  if (request.id != 0) {
    const auto it = std::find_if(saved.begin(), saved.end(), [&](const std::shared_ptr<UserBuild>& b) {
      return b && b->id == request.id;
    });
    // An id that no saved build has yields none, not a new build.
    if (it == saved.end()) return nullptr;
    std::shared_ptr<UserBuild> copy = (*it)->copy();
    // Id 0 marks the copy as new, so saving it creates a separate build.
    if (copy && request.saveas) copy->id = 0;
    return copy;
  }
  // No id and no code: a fresh empty build.
  if (!request.code) return std::make_shared<UserBuild>();
  const ShareCodeResult decoded = UserBuild::decode(*request.code, false);
  // Any status other than kOk, or a missing build, yields none.
  if (decoded.status != ShareCodeResult::kOk || !decoded.build) return nullptr;
  if (request.tid > 0) decoded.build->talisman().gearId = request.tid;
  return decoded.build;
}

std::optional<std::vector<std::pair<std::int64_t, std::int64_t>>> recordSavedBuild(
    std::vector<std::shared_ptr<UserBuild>>& saved, const std::shared_ptr<UserBuild>& build,
    const nlohmann::ordered_json& reply) {
  const auto id = reply.find("id");
  // Checked before anything is written, so a bad reply leaves both the build and the list
  // untouched.
  if (id == reply.end() || !id->is_number_integer() || id->get<std::int64_t>() <= 0) return std::nullopt;
  // Read before the id is overwritten; after that the build always carries the reply's id.
  const bool isNew = build->id == 0;
  build->id = id->get<std::int64_t>();
  if (isNew) build->createTime = reply.value("createTime", nlohmann::ordered_json());
  build->lastModifiedTime = reply.value("lastModifiedTime", nlohmann::ordered_json());
  build->modified = false;

  if (!isNew) {
    const auto same = std::find_if(saved.begin(), saved.end(), [&](const std::shared_ptr<UserBuild>& b) {
      return b && b->id == build->id;
    });
    if (same != saved.end()) {
      *same = build;
    } else {
      saved.push_back(build);  // the list was replaced meanwhile; the next sync orders it
    }
    // An existing build keeps its sort id, so there are no pairs to send.
    return std::vector<std::pair<std::int64_t, std::int64_t>>{};
  }
  // New builds go to the end through Reorder::appendWithSortID, whose pairs are returned
  // unchanged.
  return Reorder::appendWithSortID(saved, build);
}

}  // namespace edit_build
