#include "domain/gamedata/delay_requests/sort_delay_request.h"

void SortDelayRequest::changeSortIDs(const std::vector<std::pair<std::int64_t, std::int64_t>>& pairs) {
  for (const auto& [id, sortId] : pairs) pendingSortIDs.insert_or_assign(id, sortId);
  delayRequest();
}

void SortDelayRequest::requestImpl() {
  IdMap<std::int64_t> taken;
  taken.swap(pendingSortIDs);
  if (taken.empty()) return requestFinish();

  for (const auto& [id, sortId] : taken) sendingSortIDs.insert_or_assign(id, sortId);
  nlohmann::ordered_json changes = body(taken);
  send(url, std::move(changes), [this, taken = std::move(taken)](const ResponseData& rd) {
    for (const auto& [id, sortId] : taken) {
      // Unless a later save under way carries a newer value for it.
      const auto sending = sendingSortIDs.find(id);
      if (sending != sendingSortIDs.end() && sending->second == sortId) sendingSortIDs.erase(sending);
    }
    if (!kept(rd)) return;
    // Still signed in, and the service does not have these: they go with the next save. A value
    // noted since is newer and wins, in the failed change's place.
    IdMap<std::int64_t> merged;
    merged.reserve(taken.size() + pendingSortIDs.size());
    for (const auto& [id, sortId] : taken) {
      const auto newer = pendingSortIDs.find(id);
      merged.insert_or_assign(id, newer != pendingSortIDs.end() ? newer->second : sortId);
    }
    for (const auto& [id, sortId] : pendingSortIDs) merged.insert_or_assign(id, sortId);
    pendingSortIDs.swap(merged);
  });
}
