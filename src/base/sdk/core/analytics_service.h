// The usage-analytics service, behind a seam. This desktop build has none (NoAnalytics).
#pragma once

#include <functional>
#include <string>

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  // Initialises the service with the application keys of the two mobile platforms and a
  // channel; `done` receives whether it worked.
  virtual void initCommon(const std::string& androidKey, const std::string& iosKey,
                          const std::string& channel, std::function<void(bool)> done) = 0;
  // Switches on automatic page collection; false where that is not possible.
  virtual bool setPageCollectionModeAuto() = 0;
  virtual void onProfileSignIn(const std::string& userId) = 0;
  virtual void onProfileSignOff() = 0;
};
