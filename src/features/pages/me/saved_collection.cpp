/*
 * postRemoval sends the deleted ids with their versions to the path. On a 409 reply, it tells the
 * user and has the data reloaded through save_refusal, then calls done(false). On any other reply,
 * successful or failed, it calls done(true), and shows a warning first when the request failed.
 */
#include "features/pages/me/saved_collection.h"

#include <nlohmann/json.hpp>

#include "base/sdk/service/dizezo.h"
#include "features/pages/me/collection_page.h"
#include "ui/kit/shared_game.h"
#include "ui/shell/save_refusal.h"

namespace saved_collection {

void postRemoval(const std::string& path, const std::vector<std::int64_t>& ids,
                 const std::vector<nlohmann::ordered_json>& versions,
                 std::function<void(bool removed)> done) {
  // Two parallel arrays are sent: versions[i] belongs to ids[i].
  nlohmann::ordered_json body = {{"deletedIDs", ids}, {"lastModifiedTimes", versions}};
  Dizezo::request(
      path,
      [path, count = ids.size(), done = std::move(done)](const ResponseData& rd) {
        if (rd.status == 409) {
          save_refusal::tellAndReload(
              save_refusal::Kind::NewerVersion, "delete of " + std::to_string(count) + " item(s) at " + path,
              CollectionPage::text(
                  "loc_qyrn_delete_changed_elsewhere",
                  "要删除的项目在你载入后已在其他设备上修改过，因此没有删除。已重新载入，请确认后再删除。"),
              {});
          // done may be empty, so it is checked before each call.
          if (done) done(false);
          return;
        }
        // The items leave the list whatever the reply: say that the service may still hold them.
        if (!rd.ok()) {
          SharedGame::showWarning(
              CollectionPage::text("loc_qyrn_delete_failed", "删除未能同步，数据将在下次同步时恢复"));
        }
        if (done) done(true);
      },
      std::move(body), false);
}

}  // namespace saved_collection
