#include "features/pages/me/saved_collection.h"

#include <nlohmann/json.hpp>

#include "base/sdk/service/dizezo.h"
#include "features/pages/me/collection_page.h"
#include "ui/kit/shared_game.h"

namespace saved_collection {

void postRemoval(const std::string& path, const std::vector<std::int64_t>& ids, std::function<void()> done) {
  nlohmann::ordered_json body = {{"deletedIDs", ids}};
  Dizezo::request(
      path,
      [done = std::move(done)](const ResponseData& rd) {
        // The items leave the list whatever the reply: say that the service may still hold them.
        if (!rd.ok()) {
          SharedGame::showWarning(
              CollectionPage::text("loc_qyrn_delete_failed", "删除未能同步，数据将在下次同步时恢复"));
        }
        if (done) done();
      },
      std::move(body), false);
}

}  // namespace saved_collection
