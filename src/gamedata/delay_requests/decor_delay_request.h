// The debounced save of the owned-decoration limits: sends the whole list.
#pragma once

#include <string>

#include "gamedata/delay_requests/delay_request.h"

class DecorDelayRequest : public DelayRequest {
 public:
  std::string url = "/user/decors/save";

 protected:
  // Posts {"decors": {"decors": [{"id", "num"}...]}} of the current user data, in list order.
  void requestImpl() override;
  bool owed() const override { return latestUnanswered(); }
};
