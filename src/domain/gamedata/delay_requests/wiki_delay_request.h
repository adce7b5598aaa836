// The debounced save of the starred entries: sends the whole list.
#pragma once

#include <string>

#include "domain/gamedata/delay_requests/delay_request.h"

class WikiDelayRequest : public DelayRequest {
 public:
  std::string url = "/user/wikis/save";

 protected:
  // Posts {"wikis": {"wikis": the current user data's starred entries, "lastModifiedTime": the
  // version they are based on}}; the reply's version is the saved list's.
  void requestImpl() override;
  // A failed save, or changes the service has not confirmed and no save under way.
  bool owed() const override;
};
