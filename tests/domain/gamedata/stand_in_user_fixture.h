// User-data tests against the stand-in service: a signed-in account, the request layer as the
// service of the saves, and a sign-out handler that resets the user data as the shell's does.
#pragma once

#include <chrono>

#include "base/sdk/service/dizezo_service_requests.h"
#include "base/sdk/service/service_fixture.h"
#include "base/sdk/service/tav_requests.h"
#include "user_data_fixture.h"

class StandInUserFixture : public ServiceFixture {
 protected:
  using Json = nlohmann::ordered_json;

  void SetUp() override {
    ServiceFixture::SetUp();
    startStandIn();
    signUpAndIn();
    env_ = std::make_unique<UserDataEnvironment>();
    UserServices::setService(std::make_shared<DizezoServiceRequests>());
    Dizezo::loginStatus = [this](bool signedIn) {
      loginCalls_.push_back(signedIn);
      if (!signedIn) env_->ud->reset();
    };
  }

  void TearDown() override {
    env_.reset();
    UserServices::setService(nullptr);
    ServiceFixture::TearDown();
  }

  void signUpAndIn() {
    static int counter = 0;
    const std::string email = "user" + std::to_string(++counter) + "@example.com";
    auto api = [](const std::string& path, Json body) {
      auto future = tav_requests::apiRequest(path, false, std::move(body));
      EXPECT_TRUE(waitFor(future)) << path;
      return future.result();
    };
    ASSERT_TRUE(
        api("/registerEmail", {{"email", email}, {"pass", "pw-1"}, {"langCode", "en"}, {"nickname", "N"}})
            .ok());
    ASSERT_TRUE(api("/login", {{"channel", 1}, {"data", email}, {"pass", "pw-1"}}).ok());
    ASSERT_TRUE(Dizezo::isLogin());
  }

  // The bodies of the requests the stand-in received on `path`, in order.
  std::vector<Json> sent(const std::string& path) {
    std::vector<Json> out;
    for (const auto& r : standIn_->requests()) {
      if (r["path"] == path) out.push_back(Json::parse(r["body"].get<std::string>()));
    }
    return out;
  }

  // Lets the event loop run until the save has no request under way.
  bool settled(const DelayRequest& request) {
    return QTest::qWaitFor([&] { return request.inFlight() == 0; }, 20000);
  }

  void advance(int ms) { env_->scheduler->advance(std::chrono::milliseconds(ms)); }

  // "/user/sync" through the request layer.
  ResponseData sync() {
    std::optional<ResponseData> reply;
    Dizezo::request("/user/sync", [&](ResponseData rd) { reply = std::move(rd); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return reply.has_value(); }, 20000));
    return reply.value_or(ResponseData{});
  }

  std::unique_ptr<UserDataEnvironment> env_;
};
