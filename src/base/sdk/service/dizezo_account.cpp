// The account, news and client operations of the service client: thin sequences over the
// account host's requests, each reply decoded into its wire record.
#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>

#include <build_settings.h>

#include "base/sdk/core/analytics_service.h"
#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/external_sign_in.h"
#include "base/sdk/core/mail_composer.h"
#include "base/sdk/core/no_analytics.h"
#include "base/sdk/core/no_external_sign_in.h"
#include "base/sdk/core/service_retry.h"
#include "base/sdk/platform/xdg_mail_composer.h"
#include "base/sdk/service/completion.h"
#include "base/sdk/service/dizezo.h"
#include "base/sdk/service/sdk_analytics.h"
#include "base/sdk/service/tav_channel.h"
#include "base/sdk/service/tav_requests.h"

namespace {

using Json = nlohmann::ordered_json;

struct PlatformSeams {
  std::shared_ptr<MailComposer> mail;
  std::shared_ptr<ExternalSignIn> signIn;
  std::shared_ptr<AnalyticsService> analytics;
};

PlatformSeams& platformSeams() {
  static PlatformSeams s;
  return s;
}

// Runs `fn` on the next turn of the event loop, so a future never completes inside the call
// that returned it.
void nextTurn(std::function<void()> fn) {
  QTimer::singleShot(0, QCoreApplication::instance(), std::move(fn));
}

// Decodes a successful reply into its record and completes with it; a reply that does not
// decode fails the future.
template <typename Record>
void finishDecoded(const Completion<std::optional<Record>>& done, const ResponseData& rd) {
  try {
    done.finish(Record::fromJson(rd.data));
  } catch (...) {
    done.fail(std::current_exception());
  }
}

QFuture<bool> requestSucceeds(const std::string& path, bool auth, Json body) {
  Completion<bool> done;
  tav_requests::apiRequest(path, auth, std::move(body), [done](ResponseData rd) { done.finish(rd.ok()); });
  return done.future();
}

// The account details, then `next` with none or the error of a reply that did not decode.
void fetchUserInfoThen(std::function<void(std::exception_ptr)> next) {
  tav_requests::apiRequest("/user/fetchUserInfo", true, Json::object(), [next](ResponseData rd) {
    if (!rd.ok()) return next(nullptr);
    try {
      Dizezo::userInfo = ResponseUserInfo::fromJson(rd.data).userInfo;
    } catch (...) {
      return next(std::current_exception());
    }
    next(nullptr);
  });
}

// Tells the interface about a completed sign-in, unless a failed request on the way has signed
// the user out again (the hook has then been told false). Nothing is left for the stored sign-in's
// retries to do.
void reportSignedIn() {
  if (!Dizezo::isLogin()) return;
  Dizezo::endAutoLoginRetries();
  if (Dizezo::loginStatus) Dizezo::loginStatus(true);
}

// One check of the stored sign-in: "/user/autoLogin", and when accepted the account details and
// the hook. `next` gets the check's reply, and the error of details that did not decode.
void autoLoginThen(std::function<void(const ResponseData& rd, std::exception_ptr error)> next) {
  tav_requests::apiRequest("/user/autoLogin", true, Json::object(), [next](ResponseData rd) {
    // A failure: the request layer has signed out a refused sign-in and kept it otherwise (an
    // offline start, a failing service).
    if (!rd.ok()) return next(rd, nullptr);
    fetchUserInfoThen([next, rd](std::exception_ptr error) {
      if (!error) reportSignedIn();
      next(rd, error);
    });
  });
}

// The stored sign-in's retries: the loop and the calls' count (a reply to a check of an earlier
// call, or one made before the end, is not acted on). Never destroyed: the timer must not outlive
// the event loop in the process's exit handlers.
struct AutoLoginRetries {
  ServiceRetry loop{"the check of the stored sign-in"};
  unsigned generation = 0;
};

AutoLoginRetries& autoLoginRetries() {
  static auto* retries = new AutoLoginRetries();
  return *retries;
}

void checkStoredSignIn(unsigned generation) {
  autoLoginThen([generation](const ResponseData& rd, std::exception_ptr error) {
    AutoLoginRetries& r = autoLoginRetries();
    if (generation != r.generation) return;
    if (error) {
      // Accepted, but the details did not decode: asking again would read the same.
      r.loop.end();
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        Dizezo::log().severe(std::string("[Dizezo] autoLogin: ") + e.what());
      } catch (...) {
        Dizezo::log().severe("[Dizezo] autoLogin: the account details cannot be read");
      }
      return;
    }
    // Accepted (the hook was told), or refused (signed out): the service has answered.
    if (rd.ok() || rd.status == 401 || !Dizezo::isLogin()) {
      r.loop.end();
      return;
    }
    if (r.loop.failures() == 0) {
      Dizezo::log().warning("the stored sign-in could not be checked (" + std::to_string(rd.status) +
                            "): tried again later");
    }
    r.loop.retry(rd, [generation] {
      if (generation == autoLoginRetries().generation && Dizezo::isLogin()) checkStoredSignIn(generation);
    });
  });
}

QFuture<bool> bindThirdParty(TavChannel channel, const std::string& uuid) {
  if (Dizezo::ptid == 0) {
    Completion<bool> done;
    done.finish(false);
    return done.future();
  }
  return requestSucceeds("/user/bindAccountThirdParty", true,
                         {{"channel", static_cast<int>(channel)}, {"uuid", uuid}});
}

}  // namespace

QFuture<void> Dizezo::autoLogin() {
  Completion<void> done;
  autoLoginThen([done](const ResponseData&, std::exception_ptr error) {
    if (error) return done.fail(error);
    done.finish();
  });
  return done.future();
}

void Dizezo::keepTryingAutoLogin() {
  endAutoLoginRetries();
  if (!isLogin()) return;
  checkStoredSignIn(autoLoginRetries().generation);
}

void Dizezo::endAutoLoginRetries() {
  AutoLoginRetries& r = autoLoginRetries();
  ++r.generation;
  r.loop.end();
}

int Dizezo::autoLoginFailures() {
  return autoLoginRetries().loop.failures();
}

QFuture<std::optional<UserBaseInfo>> Dizezo::fetchUserInfo() {
  Completion<std::optional<UserBaseInfo>> done;
  tav_requests::apiRequest("/user/fetchUserInfo", true, Json::object(), [done](ResponseData rd) {
    if (!rd.ok()) return done.finish(std::nullopt);
    try {
      Dizezo::userInfo = ResponseUserInfo::fromJson(rd.data).userInfo;
    } catch (...) {
      return done.fail(std::current_exception());
    }
    done.finish(Dizezo::userInfo);
  });
  return done.future();
}

QFuture<std::optional<ResponseLogin>> Dizezo::loginAccountEmail(const std::string& email,
                                                                const std::string& password) {
  Completion<std::optional<ResponseLogin>> done;
  const Json body = {{"channel", static_cast<int>(TavChannel::Email)}, {"data", email}, {"pass", password}};
  tav_requests::apiRequest("/login", false, body, [done](ResponseData rd) {
    if (!rd.ok()) return done.finish(std::nullopt);
    // The reply's headers have set the token and user id; the details come before the hook, so
    // the interface finds them when it learns of the sign-in.
    fetchUserInfoThen([done, rd](std::exception_ptr error) {
      if (error) return done.fail(error);
      std::optional<ResponseLogin> login;
      try {
        login = ResponseLogin::fromJson(rd.data);
      } catch (...) {
        return done.fail(std::current_exception());
      }
      reportSignedIn();
      done.finish(std::move(login));
    });
  });
  return done.future();
}

QFuture<std::optional<ResponseLogin>> Dizezo::loginAccountApple() {
  Completion<std::optional<ResponseLogin>> done;
  externalSignIn().appleCredential(
      {"email", "fullName"}, config.signInServiceId, config.appKey,
      [done](std::optional<std::string> code, std::string error) {
        if (!code) {
          log().fine("[Dizezo] Apple sign-in: " + error);
          return nextTurn([done] { done.finish(std::nullopt); });
        }
        const Json body = {{"channel", static_cast<int>(TavChannel::Apple)}, {"data", *code}};
        tav_requests::apiRequest("/login", false, body, [done](ResponseData rd) {
          if (!rd.ok()) return done.finish(std::nullopt);
          finishDecoded(done, rd);
        });
      });
  return done.future();
}

QFuture<std::optional<ResponseLogin>> Dizezo::loginAccountFacebook() {
  Completion<std::optional<ResponseLogin>> done;
  done.finish(std::nullopt);
  return done.future();
}

QFuture<std::optional<ResponseLogin>> Dizezo::loginAccountWechat() {
  Completion<std::optional<ResponseLogin>> done;
  externalSignIn().wechatAuthorize("snsapi_userinfo", "",
                                   [done](std::optional<std::string> uuid, std::string error) {
                                     if (!uuid) {
                                       log().fine("[Dizezo] WeChat sign-in: " + error);
                                       return nextTurn([done] { done.finish(std::nullopt); });
                                     }
                                     nextTurn([done, uuid] { done.finish(ResponseLogin{*uuid}); });
                                   });
  return done.future();
}

QFuture<bool> Dizezo::signUpAccountEmail(const std::string& email, const std::string& password,
                                         const std::string& nickname) {
  // The service mails in English whatever the interface language.
  return requestSucceeds("/registerEmail", false,
                         {{"email", email}, {"pass", password}, {"langCode", "en"}, {"nickname", nickname}});
}

QFuture<bool> Dizezo::bindAccountEmail(const std::string& email, const std::string& password) {
  return requestSucceeds("/user/bindAccountEmail", true,
                         {{"email", email}, {"pass", password}, {"langCode", "en"}});
}

QFuture<bool> Dizezo::bindAccountWechat(const std::string& uuid) {
  return bindThirdParty(TavChannel::Weixin, uuid);
}

QFuture<bool> Dizezo::bindAccountFacebook(const std::string& uuid) {
  return bindThirdParty(TavChannel::Facebook, uuid);
}

QFuture<bool> Dizezo::bindAccountApple(const std::string& uuid) {
  return bindThirdParty(TavChannel::Apple, uuid);
}

QFuture<bool> Dizezo::modifyPassword(const std::string& oldPassword, const std::string& newPassword) {
  return requestSucceeds("/user/modifyPassword", true,
                         {{"ptid", ptid}, {"oldPass", oldPassword}, {"newPass", newPassword}});
}

QFuture<bool> Dizezo::forgetPassword(const std::string& email) {
  // The recovery mail comes in traditional Chinese, whatever the interface language.
  return requestSucceeds("/forgetPassword", false, {{"email", email}, {"langCode", "cht"}});
}

QFuture<std::optional<ResponseFetchNews>> Dizezo::fetchNews() {
  Completion<std::optional<ResponseFetchNews>> done;
  tav_requests::apiRequest("/fetchNews", false, {{"lang", appLang}}, [done](ResponseData rd) {
    if (!rd.ok()) return done.finish(std::nullopt);
    finishDecoded(done, rd);
  });
  return done.future();
}

QFuture<std::optional<std::string>> Dizezo::downloadClient() {
  Completion<std::optional<std::string>> done;
  tav_requests::apiRequest("/downloadClient", false, Json::object(), [done](ResponseData rd) {
    const auto it = rd.data.find("url");
    if (!rd.ok() || it == rd.data.end() || !it->is_string()) return done.finish(std::nullopt);
    done.finish(it->get<std::string>());
  });
  return done.future();
}

QFuture<bool> Dizezo::sendEmail(const std::string& subject, const std::string& body,
                                const std::vector<std::string>& attachments) {
  MailDraft draft;
  draft.subject = subject;
  draft.body =
      body + "\n\n[" + config.clientVersion + ", " + std::to_string(ConfigManager::dataVersion) + ", , ]";
  draft.recipients = {std::string(build_settings::feedbackMailbox)};
  draft.attachments = attachments;
  Completion<bool> done;
  mailComposer().compose(draft, [done](std::optional<std::string> error) {
    if (error) log().severe("[Dizezo] " + *error);
    done.finish(!error);
  });
  return done.future();
}

void Dizezo::setMailComposer(std::shared_ptr<MailComposer> composer) {
  platformSeams().mail = std::move(composer);
}

MailComposer& Dizezo::mailComposer() {
  if (!platformSeams().mail) platformSeams().mail = std::make_shared<XdgMailComposer>();
  return *platformSeams().mail;
}

void Dizezo::setExternalSignIn(std::shared_ptr<ExternalSignIn> signIn) {
  platformSeams().signIn = std::move(signIn);
}

ExternalSignIn& Dizezo::externalSignIn() {
  if (!platformSeams().signIn) platformSeams().signIn = std::make_shared<NoExternalSignIn>();
  return *platformSeams().signIn;
}

void Dizezo::setAnalytics(std::shared_ptr<AnalyticsService> analytics) {
  platformSeams().analytics = std::move(analytics);
}

AnalyticsService& Dizezo::analytics() {
  if (!platformSeams().analytics) platformSeams().analytics = std::make_shared<NoAnalytics>();
  return *platformSeams().analytics;
}

QFuture<void> sdk::initUMeng() {
  Completion<void> done;
  AnalyticsService& service = Dizezo::analytics();
  service.initCommon(std::string(build_settings::analyticsKeyAndroid),
                     std::string(build_settings::analyticsKeyIos), "", [done, &service](bool ok) {
                       service.setPageCollectionModeAuto();
                       consolePrint(std::string("初始化成功 = ") + (ok ? "true" : "false"));
                       done.finish();
                     });
  return done.future();
}

QFuture<DialogResult> Dizezo::showLogin(QWidget* context) {
  if (!loginDialog) {
    log().fine("[Dizezo] no account dialog is installed");
    return QtFuture::makeReadyFuture(DialogResult(DialogAction::cancel));
  }
  return loginDialog(context, isLogin());
}
