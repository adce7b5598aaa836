// Usage analytics of a platform the service does not support: every call yields false and
// nothing is collected or sent.
#pragma once

#include "base/sdk/core/analytics_service.h"

class NoAnalytics : public AnalyticsService {
 public:
  void initCommon(const std::string&, const std::string&, const std::string&,
                  std::function<void(bool)> done) override {
    done(false);
  }
  bool setPageCollectionModeAuto() override { return false; }
  void onProfileSignIn(const std::string&) override {}
  void onProfileSignOff() override {}
};
