// The debounced save of the owned-decoration limits: sends the whole list.
#pragma once

#include <string>

#include "domain/gamedata/delay_requests/delay_request.h"

class DecorDelayRequest : public DelayRequest {
 public:
  std::string url = "/user/decors/save";

 protected:
  // Posts {"decors": {"decors": [{"id", "num"}...], "lastModifiedTime": the version they are
  // based on}} of the current user data, in list order; the reply's version is the saved list's.
  void requestImpl() override;
  // A failed save, or changes the service has not confirmed and no save under way.
  bool owed() const override;
};
