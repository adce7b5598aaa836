// The debounced save of the starred entries: sends the whole list.
#pragma once

#include <string>

#include "gamedata/delay_requests/delay_request.h"

class WikiDelayRequest : public DelayRequest {
 public:
  std::string url = "/user/wikis/save";

 protected:
  // Posts {"wikis": {"wikis": the current user data's starred entries}}.
  void requestImpl() override;
  bool owed() const override { return latestUnanswered(); }
};
