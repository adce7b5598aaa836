// The external sign-ins of a platform that offers none: every request is answered at once with
// "not available".
#pragma once

#include "base/sdk/core/external_sign_in.h"

class NoExternalSignIn : public ExternalSignIn {
 public:
  void appleCredential(const std::vector<std::string>&, const std::string&, const std::string&,
                       Done done) override {
    done(std::nullopt, "not available");
  }
  void wechatAuthorize(const std::string&, const std::string&, Done done) override {
    done(std::nullopt, "not available");
  }
};
