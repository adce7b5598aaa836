// A save (or a delete) of builds or talismans that the service refused because of another device
// of the same account: it holds a newer version than the one the editor started from or the list
// showed (409), or the item was deleted there (404). Neither concerns the sign-in: nobody is signed
// out, and the editor keeps the user's copy, so nothing typed is lost.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/sdk/core/response_data.h"

namespace save_refusal {

enum class Kind { None, NewerVersion, Deleted };

Kind of(const ResponseData& reply);

// After a failed save of a build or a talisman that no other device caused. The request layer has
// told the user what failed (no network, an unreadable reply, the service's error), all but a full
// account (413), which it leaves to the editor: one notice, not two, with the editor's words
// (`accountFullText`). A refused sign-in (401) the request layer has signed out already, and
// nothing else does: the open editor keeps its copy either way, so nothing typed is lost and the
// user can save again.
void afterFailedSave(const ResponseData& reply, const std::function<QString()>& accountFullText);

// Logs the refusal of `what` (the request and what it named), tells the user (the title of the
// kind, the message) and reloads the user data; `reloaded` runs once the reload has replaced the
// saved collections (not when it failed).
void tellAndReload(Kind kind, const std::string& what, const QString& message,
                   std::function<void()> reloaded);

// The editor's copy `item` (a build or a talisman, with `id`, `createTime`, `lastModifiedTime` and
// `createKey`) after a refusal `reply` of `kind`. Deleted: the copy becomes a new item, so that the
// next save stores it anew. Newer version: once reloaded, the copy is based on the service's version
// (`savedVersion` finds it by id, or gives null), so that the next save replaces that knowingly. A
// new item's save is refused so when its create was stored before (its answer lost) and saved on
// another device since: the reply names the stored item, which the copy then stands for.
template <class Item>
void keepWork(Kind kind, const ResponseData& reply, const std::shared_ptr<Item>& item,
              const std::string& what, const QString& changedMessage, const QString& deletedMessage,
              std::function<std::shared_ptr<Item>(std::int64_t id)> savedVersion) {
  const std::string refused = "save of " + what + " " + std::to_string(item->id);
  if (kind == Kind::Deleted) {
    item->id = 0;
    item->createTime = nullptr;
    item->lastModifiedTime = nullptr;
    item->createKey.clear();
    tellAndReload(kind, refused, deletedMessage, {});
    return;
  }
  if (const auto named = reply.data.find("id");
      item->id == 0 && named != reply.data.end() && named->is_number_integer())
    item->id = named->template get<std::int64_t>();
  tellAndReload(kind, refused, changedMessage, [item, savedVersion = std::move(savedVersion)] {
    if (const auto saved = savedVersion(item->id)) item->lastModifiedTime = saved->lastModifiedTime;
  });
}

}  // namespace save_refusal
