// The account, news and client operations against the stand-in service on ephemeral ports.
#include <build_settings.h>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/decode_error.h"
#include "base/sdk/core/external_sign_in.h"
#include "base/sdk/core/mail_composer.h"
#include "base/sdk/core/no_external_sign_in.h"
#include "base/sdk/service/sdk_analytics.h"
#include "service_fixture.h"

namespace {

using Json = nlohmann::ordered_json;

// Waits for the future through the fixture's waitFor, so a hang fails the test instead of blocking
// it. It then reads the result. For a future that failed, reading the result raises the stored
// exception, which is how the EXPECT_THROW checks below see a DecodeError.
template <typename T>
T await(const QFuture<T>& future) {
  EXPECT_TRUE(waitFor(future));
  return future.result();
}

// A void future has no result to read. Waiting on a copy of the const reference is what lets a
// failed operation reach the test as an exception.
void await(const QFuture<void>& future) {
  EXPECT_TRUE(waitFor(future));
  QFuture<void>(future).waitForFinished();  // rethrows a failure
}

// The operations keep their state in Dizezo's globals: user details, token, user id, hooks and the
// injected platform services. The fixture resets these around each test so that one test's sign-in
// or injected service cannot carry into the next.
class AccountOps : public ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    Dizezo::userInfo.reset();
    startStandIn();
  }
  void TearDown() override {
    // The sign-in and mail services some tests inject are removed before the base tear-down runs.
    Dizezo::setExternalSignIn(nullptr);
    Dizezo::setMailComposer(nullptr);
    ServiceFixture::TearDown();
  }

  // A fresh account, signed up and signed in through the operations.
  std::string signUpAndIn(const std::string& password = "pw-first-1") {
    // The counter is shared by every test in the process, so each call gets its own address
    // (ops1@, ops2@, …). A repeated address would be refused as taken, as the first test shows.
    static int counter = 0;
    const std::string email = "ops" + std::to_string(++counter) + "@example.com";
    EXPECT_TRUE(await(Dizezo::signUpAccountEmail(email, password, "Nick")));
    EXPECT_TRUE(await(Dizezo::loginAccountEmail(email, password)).has_value());
    return email;
  }

  // The bodies the stand-in received on a path, as JSON.
  std::vector<Json> bodies(const std::string& path) {
    std::vector<Json> out;
    // Keeps only the requests on the given path, in the order requests() lists them, so [0] is the
    // first such body. Bodies are kept as JSON text and parsed here for whole-object comparison.
    for (const auto& r : standIn_->requests()) {
      if (r["path"] == path) out.push_back(Json::parse(r["body"].get<std::string>()));
    }
    return out;
  }
};

TEST_F(AccountOps, SignUpAndEmailSignInFetchTheDetailsBeforeTheHook) {
  // Records the email known at each hook call, which proves that the details were fetched before
  // the hook ran.
  std::vector<std::optional<std::string>> emailAtHook;
  Dizezo::loginStatus = [&](bool signedIn) {
    loginCalls_.push_back(signedIn);
    emailAtHook.push_back(Dizezo::userInfo ? Dizezo::userInfo->email : std::nullopt);
  };
  EXPECT_TRUE(await(Dizezo::signUpAccountEmail("first@example.com", "pw-1", "Ayla")));
  // Signing up the same address a second time answers false.
  EXPECT_FALSE(await(Dizezo::signUpAccountEmail("first@example.com", "pw-1", "Ayla")));  // taken

  const auto login = await(Dizezo::loginAccountEmail("first@example.com", "pw-1"));
  ASSERT_TRUE(login.has_value());
  EXPECT_FALSE(login->uuid.empty());
  EXPECT_TRUE(Dizezo::isLogin());
  EXPECT_EQ(loginCalls_, std::vector<bool>{true});
  EXPECT_EQ(emailAtHook, std::vector<std::optional<std::string>>{"first@example.com"});
  ASSERT_TRUE(Dizezo::userInfo.has_value());
  EXPECT_EQ(Dizezo::userInfo->nickName, "Ayla");
  // Binding 1 matches the channel number the email sign-in sends to "/login".
  EXPECT_EQ(Dizezo::userInfo->binds, std::vector<int>{1});

  const auto fetched = await(Dizezo::fetchUserInfo());
  ASSERT_TRUE(fetched.has_value());
  EXPECT_EQ(fetched->email, "first@example.com");
  // A count in seconds or milliseconds would be orders of magnitude below this bound.
  EXPECT_GT(fetched->createTime, 1'000'000'000'000'000'000);  // nanoseconds
  // The stand-in keeps requests with the client log's masks.
  EXPECT_EQ(
      bodies("/registerEmail")[0],
      Json({{"email", "first@example.com"}, {"pass", "******"}, {"langCode", "en"}, {"nickname", "Ayla"}}));
  // The password is masked to six asterisks whatever its length. The log check below confirms that
  // the plain text appears in no log line.
  EXPECT_EQ(bodies("/login")[0], Json({{"channel", 1}, {"data", "first@example.com"}, {"pass", "******"}}));
  EXPECT_EQ(allLogs().find("pw-1"), std::string::npos);

  // A wrong password: none, nobody signed out (nobody was signed in), no hook.
  Dizezo::logoutAccount();
  loginCalls_.clear();
  // A refused sign-in gives none and calls no hook.
  EXPECT_FALSE(await(Dizezo::loginAccountEmail("first@example.com", "wrong")).has_value());
  EXPECT_TRUE(loginCalls_.empty());
}

TEST_F(AccountOps, FetchUserInfoKeepsTheDetailsOnFailure) {
  signUpAndIn();
  const auto before = Dizezo::userInfo;
  ASSERT_TRUE(before.has_value());
  standIn_->script({{"path", "/user/fetchUserInfo"}, {"close", true}});
  EXPECT_FALSE(await(Dizezo::fetchUserInfo()).has_value());
  ASSERT_TRUE(Dizezo::userInfo.has_value());
  EXPECT_EQ(Dizezo::userInfo->email, before->email);
  // A reply that does not decode fails the future with the decoding error.
  standIn_->script({{"path", "/user/fetchUserInfo"},
                    {"status", 200},
                    {"body", R"({"userInfo":{"nickName":"x","imgUrl":"","createTime":"soon","binds":[]}})"}});
  // A wrong field type throws rather than giving none, and it too leaves the stored details as
  // they were.
  EXPECT_THROW(await(Dizezo::fetchUserInfo()), DecodeError);
  EXPECT_EQ(Dizezo::userInfo->email, before->email);
}

TEST_F(AccountOps, BindingsNeedASignedInUser) {
  // Signed out: third-party bindings are false at once, without a request.
  for (auto* bind : {&Dizezo::bindAccountWechat, &Dizezo::bindAccountFacebook, &Dizezo::bindAccountApple}) {
    // Each binding future is already finished when returned. The empty request list checked below
    // shows that nothing was sent.
    const auto future = bind("ext-uuid");
    EXPECT_TRUE(future.isFinished());
    EXPECT_FALSE(future.result());
  }
  EXPECT_TRUE(standIn_->requests().empty());

  signUpAndIn();
  // An email binding replaces the address that a later fetch reports.
  EXPECT_TRUE(await(Dizezo::bindAccountEmail("second@example.com", "pw-2")));
  EXPECT_TRUE(await(Dizezo::bindAccountApple("apple-uuid")));
  EXPECT_TRUE(await(Dizezo::bindAccountWechat("wx-uuid")));
  const auto info = await(Dizezo::fetchUserInfo());
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->email, "second@example.com");
  // checkNotBound is false for a bound channel: Apple and WeChat are bound here, Facebook is not.
  EXPECT_FALSE(info->checkNotBound(TavChannel::Apple));
  EXPECT_FALSE(info->checkNotBound(TavChannel::Weixin));
  EXPECT_TRUE(info->checkNotBound(TavChannel::Facebook));
  EXPECT_EQ(bodies("/user/bindAccountEmail")[0],
            Json({{"email", "second@example.com"}, {"pass", "******"}, {"langCode", "en"}}));
  const auto third = bodies("/user/bindAccountThirdParty");
  ASSERT_EQ(third.size(), 2u);
  // The channel numbers sent are 4 for Apple and 2 for WeChat, in call order.
  EXPECT_EQ(third[0], Json({{"channel", 4}, {"uuid", "apple-uuid"}}));
  EXPECT_EQ(third[1], Json({{"channel", 2}, {"uuid", "wx-uuid"}}));

  // A refused binding (bound already) is told, and says nothing about the sign-in: it stays.
  standIn_->script({{"path", "/user/bindAccountThirdParty"}, {"status", 409}, {"body", "bound"}});
  loginCalls_.clear();
  errors_.clear();
  EXPECT_FALSE(await(Dizezo::bindAccountFacebook("fb-uuid")));
  EXPECT_TRUE(Dizezo::isLogin());
  EXPECT_TRUE(loginCalls_.empty());
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0].status, 409);
}

TEST_F(AccountOps, PasswordChangeAndRecovery) {
  const auto email = signUpAndIn("old-pass-1");
  const auto id = Dizezo::ptid;
  const auto token = Dizezo::accessToken;
  // Changing the password keeps the token and the user id. Its body carries the id with both
  // passwords masked.
  EXPECT_TRUE(await(Dizezo::modifyPassword("old-pass-1", "new-pass-2")));
  EXPECT_EQ(Dizezo::accessToken, token);
  EXPECT_EQ(Dizezo::ptid, id);
  EXPECT_EQ(bodies("/user/modifyPassword")[0],
            Json({{"ptid", id}, {"oldPass", "******"}, {"newPass", "******"}}));
  EXPECT_EQ(allLogs().find("new-pass-2"), std::string::npos);

  Dizezo::logoutAccount();
  // After the change, the old password is refused and the new one accepted.
  EXPECT_FALSE(await(Dizezo::loginAccountEmail(email, "old-pass-1")).has_value());
  EXPECT_TRUE(await(Dizezo::loginAccountEmail(email, "new-pass-2")).has_value());

  EXPECT_TRUE(await(Dizezo::forgetPassword(email)));
  // The recovery body carries only the address and a language code, with no password.
  EXPECT_EQ(bodies("/forgetPassword")[0], Json({{"email", email}, {"langCode", "cht"}}));
}

TEST_F(AccountOps, NewsAndClientDownload) {
  // The app language goes out as "lang", and the news returned carries that language.
  Dizezo::appLang = "jp";
  const auto news = await(Dizezo::fetchNews());
  ASSERT_TRUE(news.has_value());
  ASSERT_FALSE(news->news.empty());
  EXPECT_EQ(news->news[0].lang, "jp");
  EXPECT_EQ(bodies("/fetchNews")[0], Json({{"lang", "jp"}}));

  const auto url = await(Dizezo::downloadClient());
  EXPECT_EQ(url, standIn_->accountHost() + "/client");
  EXPECT_EQ(bodies("/downloadClient")[0], Json::object());

  // A news item without "pinned" does not decode: the future fails.
  standIn_->script({{"path", "/fetchNews"},
                    {"status", 200},
                    {"body", R"({"news":[{"id":1,"title":"t","thumbImageUrl":"","lang":"en","submitDate":1,)"
                             R"("category":"c","content":"x"}]})"}});
  EXPECT_THROW(await(Dizezo::fetchNews()), DecodeError);
  // Failures give none.
  standIn_->script(Json::array({{{"path", "/fetchNews"}, {"status", 500}, {"body", "down"}},
                                {{"path", "/downloadClient"}, {"close", true}}}));
  EXPECT_FALSE(await(Dizezo::fetchNews()).has_value());
  EXPECT_FALSE(await(Dizezo::downloadClient()).has_value());
}

// Preferences lost or reset (a damaged file found at the start) used to cost the sign-in: the
// user id was in them alone, so the automatic sign-in went out without it, was refused, and the
// refusal removed the token. The id is kept beside the token too.
TEST_F(AccountOps, AutoLoginAfterThePreferencesWereLost) {
  signUpAndIn();
  const auto token = Dizezo::accessToken;
  const auto account = Dizezo::ptid;
  // The token reaches the credential store asynchronously, so the test waits for it before
  // simulating the next start.
  ASSERT_TRUE(QTest::qWaitFor([&] { return creds_->secrets().count(Dizezo::kTokenKey) > 0; }, 20000));

  // The next start, with preferences that hold nothing.
  prefs_ = std::make_shared<MemoryPreferencesStore>();
  Dizezo::setPreferencesStore(prefs_);
  Dizezo::accessToken.clear();
  Dizezo::ptid = 0;
  // loading empty preferences must recover the user id from beside the stored token.
  await(Dizezo::loadPrefs());
  EXPECT_EQ(Dizezo::ptid, account);
  loginCalls_.clear();
  await(Dizezo::autoLogin());
  settle();
  EXPECT_EQ(loginCalls_, std::vector<bool>{true});
  EXPECT_TRUE(Dizezo::isLogin());
  EXPECT_EQ(creds_->secrets().at(Dizezo::kTokenKey), token);
  // After the automatic sign-in, the id is written back into the fresh preferences.
  EXPECT_EQ(prefs_->getInt("ptid"), account);
}

TEST_F(AccountOps, AutoLogin) {
  signUpAndIn();
  const auto token = Dizezo::accessToken;
  ASSERT_TRUE(QTest::qWaitFor([&] { return creds_->secrets().count(Dizezo::kTokenKey) > 0; }, 20000));

  // Accepted: the details first, then the hook.
  Dizezo::userInfo.reset();
  std::vector<bool> detailsAtHook;
  Dizezo::loginStatus = [&](bool signedIn) {
    loginCalls_.push_back(signedIn);
    detailsAtHook.push_back(Dizezo::userInfo.has_value());
  };
  loginCalls_.clear();
  await(Dizezo::autoLogin());
  EXPECT_EQ(loginCalls_, std::vector<bool>{true});
  EXPECT_EQ(detailsAtHook, std::vector<bool>{true});

  // No reply (an offline start): the stored sign-in stays.
  const auto accountHost = Dizezo::config.loginHost;
  // No server listens on an unused port, so the request gets no reply at all. The fixture records
  // this as error status -1, and the stored sign-in is kept.
  Dizezo::config.loginHost = "http://127.0.0.1:" + std::to_string(StandInProcess::unusedPort());
  loginCalls_.clear();
  await(Dizezo::autoLogin());
  settle();
  EXPECT_TRUE(Dizezo::isLogin());
  EXPECT_EQ(Dizezo::accessToken, token);
  EXPECT_EQ(creds_->secrets().at(Dizezo::kTokenKey), token);
  EXPECT_TRUE(loginCalls_.empty());
  ASSERT_FALSE(errors_.empty());
  EXPECT_EQ(errors_.back().path, "/user/autoLogin");
  EXPECT_EQ(errors_.back().status, -1);

  // Refused (401): signed out, the stored token cleared.
  Dizezo::config.loginHost = accountHost;
  standIn_->revokeTokens();
  await(Dizezo::autoLogin());
  EXPECT_TRUE(QTest::qWaitFor([&] { return creds_->secrets().count(Dizezo::kTokenKey) == 0; }, 20000));
  settle();
  EXPECT_FALSE(Dizezo::isLogin());
  EXPECT_EQ(Dizezo::ptid, 0);
  EXPECT_EQ(loginCalls_, std::vector<bool>{false});
  EXPECT_EQ(creds_->secrets().count(Dizezo::kTokenKey), 0u);
  EXPECT_EQ(prefs_->getInt("ptid"), 0);
  EXPECT_EQ(errors_.back().status, 401);
}

// A platform sign-in that answers with a fixed authorisation code.
class CodeSignIn : public ExternalSignIn {
 public:
  // Records the scopes and state it was asked for, then answers at once with a fixed code and an
  // empty error. The test checks the scopes against {"email", "fullName"} and the state against
  // the app key.
  void appleCredential(const std::vector<std::string>& scopes, const std::string& serviceId,
                       const std::string& state, Done done) override {
    this->scopes = scopes;
    this->state = state;
    done("apple-code-1", "");
  }
  // Answers with no code and a "cancelled" reason.
  void wechatAuthorize(const std::string&, const std::string&, Done done) override {
    done(std::nullopt, "cancelled");
  }
  std::vector<std::string> scopes;
  std::string state;
};

TEST_F(AccountOps, ExternalSignInsOfThisDesktopBuild) {
  // None is available here: none at once, "not available" logged at fine, nothing sent.
  Dizezo::setExternalSignIn(std::make_shared<NoExternalSignIn>());
  // With no platform sign-in, each login gives none at once.
  EXPECT_FALSE(await(Dizezo::loginAccountApple()).has_value());
  EXPECT_FALSE(await(Dizezo::loginAccountWechat()).has_value());
  EXPECT_FALSE(await(Dizezo::loginAccountFacebook()).has_value());
  EXPECT_NE(allLogs().find("[Dizezo] Apple sign-in: not available"), std::string::npos);
  EXPECT_NE(allLogs().find("[Dizezo] WeChat sign-in: not available"), std::string::npos);
  EXPECT_TRUE(standIn_->requests().empty());

  // Where a credential comes: "/login" with channel 4 and its code; the uuid for the binding
  // flow, without a sign-in, a details fetch or the hook.
  auto platform = std::make_shared<CodeSignIn>();
  Dizezo::setExternalSignIn(platform);
  const auto login = await(Dizezo::loginAccountApple());
  ASSERT_TRUE(login.has_value());
  // The credential's uuid is 32 characters. The code goes to "/login" masked and never appears in
  // the logs.
  EXPECT_EQ(login->uuid.size(), 32u);
  EXPECT_EQ(platform->scopes, (std::vector<std::string>{"email", "fullName"}));
  EXPECT_EQ(platform->state, Dizezo::config.appKey);
  EXPECT_EQ(bodies("/login"), std::vector<Json>{Json({{"channel", 4}, {"data", "******"}})});
  EXPECT_TRUE(bodies("/user/fetchUserInfo").empty());
  EXPECT_TRUE(loginCalls_.empty());
  EXPECT_FALSE(Dizezo::isLogin());
  EXPECT_EQ(allLogs().find("apple-code-1"), std::string::npos);
}

// Records every mail it is given; answers with a set error.
class RecordingComposer : public MailComposer {
 public:
  // Each draft is recorded before done is called. An unset error counts as sent (true); a set one
  // makes sendEmail false and is logged.
  void compose(const MailDraft& draft, Done done) override {
    drafts.push_back(draft);
    done(error);
  }
  std::vector<MailDraft> drafts;
  std::optional<std::string> error;
};

TEST_F(AccountOps, FeedbackMailCarriesTheVersionLine) {
  auto composer = std::make_shared<RecordingComposer>();
  Dizezo::setMailComposer(composer);
  Dizezo::config.clientVersion = "1.4.2";
  EXPECT_TRUE(await(Dizezo::sendEmail("Subject", "Hello", {"/tmp/a.txt", "/tmp/b.txt"})));
  ASSERT_EQ(composer->drafts.size(), 1u);
  const auto& mail = composer->drafts[0];
  EXPECT_EQ(mail.subject, "Subject");
  // The body is the text, a blank line, then a bracketed line: the client version, the data
  // version and two empty fields. For example, "Hello\n\n[1.4.2, <dataVersion>, , ]".
  EXPECT_EQ(mail.body, "Hello\n\n[1.4.2, " + std::to_string(ConfigManager::dataVersion) + ", , ]");
  EXPECT_EQ(mail.recipients, std::vector<std::string>{std::string(build_settings::feedbackMailbox)});
  EXPECT_EQ(mail.attachments, (std::vector<std::string>{"/tmp/a.txt", "/tmp/b.txt"}));

  composer->error = "no mail program";
  EXPECT_FALSE(await(Dizezo::sendEmail("S", "B", {})));
  EXPECT_NE(allLogs().find("no mail program"), std::string::npos);
}

TEST_F(AccountOps, AnalyticsStartWithoutAService) {
  std::vector<std::string> console;
  // setConsoleSink returns the sink it replaces, which is restored right after initialisation so
  // that only this call's lines are captured.
  const auto previous = setConsoleSink([&](std::string_view line) { console.emplace_back(line); });
  await(sdk::initUMeng());
  setConsoleSink(previous);
  // Exactly one console line is expected: the fixed result line.
  EXPECT_EQ(console, std::vector<std::string>{"初始化成功 = false"});
}

TEST(AccountOpsRecords, StrictDecoding) {
  // A double createTime of 1.7e18 must decode to the exact integer shown. Binds {2, 4} leave Email
  // unbound and Apple bound.
  const Json good = {{"nickName", "n"}, {"imgUrl", ""}, {"createTime", 1.7e18}, {"binds", {2, 4}}};
  const auto info = UserBaseInfo::fromJson(good);
  EXPECT_EQ(info.email, std::nullopt);
  EXPECT_EQ(info.createTime, 1'700'000'000'000'000'000);
  EXPECT_TRUE(info.checkNotBound(TavChannel::Email));
  EXPECT_FALSE(info.checkNotBound(TavChannel::Apple));
  // toJson writes a null email, and decoding that null must give the same binds back.
  EXPECT_EQ(UserBaseInfo::fromJson(info.toJson()).binds, info.binds);  // null "email" reads back
  EXPECT_EQ(toString(TavChannel::Weixin), "TavChannel.Weixin");

  struct Case {
    const char* what;
    Json json;
  } bad[] = {
      {"nickName missing", {{"imgUrl", ""}, {"createTime", 1}, {"binds", Json::array()}}},
      {"createTime as text",
       {{"nickName", ""}, {"imgUrl", ""}, {"createTime", "1"}, {"binds", Json::array()}}},
      {"email a number", {{"nickName", ""}, {"imgUrl", ""}, {"createTime", 1}, {"email", 3}, {"binds", {1}}}},
      {"binds holds text", {{"nickName", ""}, {"imgUrl", ""}, {"createTime", 1}, {"binds", {"1"}}}},
      {"not an object", Json::array()},
  };
  // Every case must throw DecodeError: a missing field, a wrong type in a field or array element,
  // or a value that is not an object.
  for (const auto& c : bad) EXPECT_THROW(UserBaseInfo::fromJson(c.json), DecodeError) << c.what;
  // A null uuid and a news object where a list is expected are also refused.
  EXPECT_THROW(ResponseLogin::fromJson({{"uuid", nullptr}}), DecodeError);
  EXPECT_THROW(ResponseFetchNews::fromJson({{"news", Json::object()}}), DecodeError);
}

}  // namespace
