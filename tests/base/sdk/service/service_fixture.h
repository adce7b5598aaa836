// Shared set-up of the service-client tests: the Dizezo state reset to signed out, in-memory
// preferences and credentials, every log record captured, and (for request tests) the stand-in
// service on ephemeral ports as the two hosts.
#pragma once

#include <gtest/gtest.h>

#include <QtCore/QFuture>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/sdk/core/logger.h"
#include "base/sdk/core/memory_credential_store.h"
#include "base/sdk/core/memory_preferences_store.h"
#include "base/sdk/service/dizezo.h"
#include "support/qt_app.h"
#include "support/settle.h"
#include "support/standin_process.h"

// Spins the Qt event loop until the future finishes, giving false after timeoutMs (20 s by
// default); tests wrap it in ASSERT_TRUE so a hung load or save stops the test.
template <typename T>
bool waitFor(const QFuture<T>& future, int timeoutMs = 20000) {
  return QTest::qWaitFor([&] { return future.isFinished(); }, timeoutMs);
}

class ServiceFixture : public ::testing::Test {
 protected:
  // The Dizezo state is shared by every test, so each one starts from fresh in-memory stores,
  // default config and a signed-out user; tests may fill prefs_ and creds_ before calling
  // loadPrefs.
  void SetUp() override {
    testApp();
    prefs_ = std::make_shared<MemoryPreferencesStore>();
    creds_ = std::make_shared<MemoryCredentialStore>();
    Dizezo::setPreferencesStore(prefs_);
    Dizezo::setCredentialStore(creds_);
    Dizezo::config = DizezoConfig::fromBuildSettings(false);
    Dizezo::accessToken.clear();
    Dizezo::ptid = 0;
    Dizezo::appLang = "en";
    Dizezo::accountInfo.clear();
    // Both hooks capture this; TearDown clears them so no call after the test reaches a destroyed
    // fixture.
    Dizezo::requestError = [this](const std::string& path, const std::string& message, int status) {
      errors_.push_back({path, message, status});
    };
    Dizezo::loginStatus = [this](bool signedIn) { loginCalls_.push_back(signedIn); };
    previousLevel_ = Logger::rootLevel();
    // FINEST lets every record reach the listener; the listener may run off the test thread, hence
    // the lock.
    Logger::setRootLevel(LogLevel::FINEST);
    logSubscription_ = Logger::listen([this](const LogRecord& r) {
      std::lock_guard lock(logMutex_);
      logLines_.push_back(r.message);
    });
  }

  void TearDown() override {
    logSubscription_.cancel();
    Logger::setRootLevel(previousLevel_);
    Dizezo::requestError = nullptr;
    Dizezo::loginStatus = nullptr;
  }

  // Starts the stand-in (again) and points both hosts at it.
  void startStandIn(const StandInProcess::Options& options = {}) {
    standIn_ = std::make_unique<StandInProcess>(options);
    ASSERT_TRUE(standIn_->running()) << standIn_->error();
    Dizezo::config.loginHost = standIn_->accountHost();
    Dizezo::config.appHost = standIn_->appHost();
  }

  // Each line gets a trailing newline, so a search such as "Prefs Loaded: ******, 42\n" matches
  // only at a line's end.
  std::string allLogs() {
    std::lock_guard lock(logMutex_);
    std::string out;
    for (const auto& l : logLines_) out += l + "\n";
    return out;
  }

  struct ErrorCall {
    std::string path;
    std::string message;
    int status;
  };

  std::shared_ptr<MemoryPreferencesStore> prefs_;
  std::shared_ptr<MemoryCredentialStore> creds_;
  std::unique_ptr<StandInProcess> standIn_;
  std::vector<ErrorCall> errors_;
  std::vector<bool> loginCalls_;
  LogLevel previousLevel_ = LogLevel::INFO;
  LogSubscription logSubscription_;
  std::mutex logMutex_;
  std::vector<std::string> logLines_;
};
