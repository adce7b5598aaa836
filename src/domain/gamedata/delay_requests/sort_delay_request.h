// The debounced save of a user-ordered list: sends every sort id changed since the last save.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/buildsim/records/id_map.h"
#include "domain/gamedata/delay_requests/delay_request.h"

class SortDelayRequest : public DelayRequest {
 public:
  explicit SortDelayRequest(std::string url) : url(std::move(url)) {}

  // Record id -> new sort id, in the order the ids were first changed.
  IdMap<std::int64_t> pendingSortIDs;
  // The changes of the saves under way, until their replies are in.
  IdMap<std::int64_t> sendingSortIDs;
  std::string url;

  // Records [id, sortId] pairs in order (a later value for an id replaces the earlier one, the
  // id keeps its place) and restarts the wait.
  void changeSortIDs(const std::vector<std::pair<std::int64_t, std::int64_t>>& pairs);

  // The body of a save of `changes`, [id, sortId] pairs in order: {"changes": [{"id", "sortId"}...]}.
  template <class Pairs>
  static nlohmann::ordered_json body(const Pairs& changes) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [id, sortId] : changes) list.push_back({{"id", id}, {"sortId", sortId}});
    return {{"changes", std::move(list)}};
  }

 protected:
  // Posts the body of the pending changes and empties them; with none
  // pending, finishes at once without a request. Changes of a save the service did not take go
  // back into the pending ones, behind nothing newer for the same id.
  void requestImpl() override;
  bool owed() const override { return !pendingSortIDs.empty(); }
  void forgetChanges() override {
    pendingSortIDs.clear();
    sendingSortIDs.clear();
  }
};
