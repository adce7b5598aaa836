// Sign-in with external account providers, behind a seam. This desktop build has none of them:
// NoExternalSignIn answers "not available" to everything.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

class ExternalSignIn {
 public:
  // The provider's answer (an authorisation code, an account identifier), or none with the
  // reason.
  using Done = std::function<void(std::optional<std::string> answer, std::string error)>;

  virtual ~ExternalSignIn() = default;
  // Asks for an Apple ID credential; the answer is its authorisation code.
  virtual void appleCredential(const std::vector<std::string>& scopes, const std::string& serviceId,
                               const std::string& state, Done done) = 0;
  // Starts a WeChat authorisation; the answer identifies the external account.
  virtual void wechatAuthorize(const std::string& scope, const std::string& state, Done done) = 0;
};
